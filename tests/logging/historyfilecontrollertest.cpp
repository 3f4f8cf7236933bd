/*
 * Tests the history file controller for channel 1. At construction it clears leftovers in the
 * history folder, and it maintains a web-server link to the main file. It downloads a peer's file
 * with wget into a .download file, which replaces the main file only when the download is complete
 * and valid. A recording command runner receives the controller's program starts, so tests can
 * inspect the calls and choose how each job ends; holding jobs lets a test decide when wget
 * finishes. Several expectations differ on the junction box, which is detected at run time, and
 * one test drives repeated failures to check the growing pause between tries.
 */
#include "historytesthelpers.h"
#include "logtesthelpers.h"
#include "recordingcommandrunner.h"
#include "testregistry.h"

#include "logging/historyfilecontroller.h"
#include "system/commandjob.h"
#include "system/systeminformation.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace HistoryTest;

namespace {
const QString kMain = QStringLiteral("/opt/History/TKA_History_Ch1");
const QString kLink = QStringLiteral("/var/www/TKA_History_Ch1");

// Decides at run time which of the two sets of expectations applies.
bool junctionBox()
{
    return SystemInformation::instance().isSoftwareJB();
}

// Every wget fails at once unless a file is to be delivered; notes when each
// one starts and whether it started before the last one had been reported.
class TimedRunner : public RecordingCommandRunner
{
public:
    TimedRunner() { clock.start(); }
    // overlapped becomes true if the previous job is still alive when a new one starts, meaning
    // two downloads ran at once. When deliver is set, a valid three-step history file is written
    // to the download target and exit code 0 is reported. Otherwise the job ends with exit code 4,
    // the same code the wget-failure row uses.
    CommandJob* start(const QString& program, const QStringList& arguments, int timeoutMs) override
    {
        overlapped = overlapped || m_last;
        starts.append(clock.elapsed());
        nextResult = {true, deliver && saveBoard(kMain + ".download", steps(3)) ? 0 : 4, QByteArray()};
        m_last = RecordingCommandRunner::start(program, arguments, timeoutMs);
        return m_last;
    }
    QElapsedTimer clock;
    QList<qint64> starts;
    bool overlapped = false;
    bool deliver = false;

private:
    // Deleted once its end has been reported.
    QPointer<CommandJob> m_last;
};
} // namespace

// The history folder, its leftovers, the web links and the download of a
// peer's history file.
class HistoryFileControllerTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        QDir(RootPath::resolve("/opt/History")).removeRecursively();
        QDir(RootPath::resolve("/var/www")).removeRecursively();
    }

    // Constructing the controller removes the .download leftover and keeps the main and _short
    // files. The numbered file and the one with a random suffix are removed only off the junction
    // box. The folder must also be group-writable.
    void folderAndLeftovers()
    {
        for (const QString& name : QStringList{"TKA_History_Ch1", "TKA_History_Ch1_short", "TKA_History_Ch1.1",
                                    "TKA_History_Ch1.Ab12Cd", "TKA_History_Ch1.download"})
            QVERIFY(EsTest::writeBoardFile("/opt/History/" + name, "x"));
        HistoryFileController controller(1);
        QCOMPARE(controller.getFilePath(0), kMain);
        QVERIFY(LogTest::exists("/opt/History/TKA_History_Ch1"));
        QVERIFY(LogTest::exists("/opt/History/TKA_History_Ch1_short"));
        QVERIFY(!LogTest::exists("/opt/History/TKA_History_Ch1.download"));
        // A save the junction box is writing is not the display's to remove.
        QCOMPARE(LogTest::exists("/opt/History/TKA_History_Ch1.1"), !junctionBox());
        QCOMPARE(LogTest::exists("/opt/History/TKA_History_Ch1.Ab12Cd"), !junctionBox());
        const QFile::Permissions mode = QFileInfo(RootPath::resolve("/opt/History")).permissions();
        QVERIFY(mode & QFileDevice::WriteGroup);
    }

    // The link is made without running any command. On the junction box no link appears; elsewhere
    // it points at the main file, which is created empty and group-writable.
    void webLinks()
    {
        QVERIFY(QDir().mkpath(RootPath::resolve("/var/www")));
        RecordingCommandRunner runner;
        HistoryFileController controller(1);
        controller.init();
        QVERIFY(runner.calls.isEmpty());
        const QFileInfo link(RootPath::resolve(kLink));
        if (junctionBox()) {
            QVERIFY(!link.isSymLink());
            return;
        }
        QVERIFY(link.isSymLink());
        QCOMPARE(link.symLinkTarget(), RootPath::resolve(kMain));
        QCOMPARE(QFileInfo(RootPath::resolve(kMain)).size(), 0);
        QVERIFY(QFileInfo(RootPath::resolve(kMain)).permissions() & QFileDevice::WriteGroup);
        // A second pass replaces the link.
        controller.setTimeReceived();
        QVERIFY(QFileInfo(RootPath::resolve(kLink)).isSymLink());
    }

    // There are three endings: success with a valid file, exit code 4 with a valid file, and exit
    // code 0 with an HTML page. Only the first may replace the main file.
    void downloadReplacesTheFileOnlyWhenComplete_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("validFile");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("complete") << 0 << true << true;
        QTest::newRow("wget failed") << 4 << true << false;
        QTest::newRow("not a history file") << 0 << false << false;
    }
    void downloadReplacesTheFileOnlyWhenComplete()
    {
        QFETCH(int, exitCode);
        QFETCH(bool, validFile);
        QFETCH(bool, replaced);
        QVERIFY(saveBoard(kMain, steps(2)));
        const QByteArray before = EsTest::readBoardFile(kMain);
        RecordingCommandRunner runner;
        // Held jobs keep the download running until finishHeldJob, so the state during the
        // download can be checked.
        runner.holdJobs = true;
        HistoryFileController controller(1);
        QSignalSpy available(&controller, &HistoryFileController::newFileAvailable);
        LogCapture quiet;
        controller.downloadFile("192.168.1.20", 0);
        QCOMPARE(runner.calls.size(), 1);
        const QString target = RootPath::resolve(kMain) + ".download";
        QCOMPARE(runner.calls.first().program, QString("wget"));
        // The download goes to a separate .download file with a ten-second timeout, never straight
        // over the main file.
        QCOMPARE(runner.calls.first().arguments,
                 QStringList({"-T10", "-O", target, "http://192.168.1.20/TKA_History_Ch1"}));
        // Nothing is removed while the download runs.
        QCOMPARE(EsTest::readBoardFile(kMain), before);

        // The download file is written before the job is reported finished, as wget itself would
        // leave it.
        if (validFile)
            QVERIFY(saveBoard(kMain + ".download", steps(5)));
        else
            QVERIFY(EsTest::writeBoardFile(kMain + ".download", "<html>Not found</html>"));
        QVERIFY(runner.finishHeldJob({true, exitCode, QByteArray()}));
        // The .download file is removed whether or not it replaced the main file.
        QTRY_VERIFY(!QFileInfo::exists(target));
        QCOMPARE(available.count(), replaced ? 1 : 0);
        if (replaced)
            QVERIFY(sameMoment(readBoard(kMain).points, steps(5)));
        else
            QCOMPARE(EsTest::readBoardFile(kMain), before);
        // A failed download is tried again 2000 ms later.
        if (exitCode != 0) {
            // The 4000 ms limit leaves room for the pause. The HTML row ends with code 0 and is
            // not checked for a retry.
            QTRY_COMPARE_WITH_TIMEOUT(runner.calls.size(), 2, 4000);
            QCOMPARE(controller.retryCount(0), 1);
        }
    }

    void aDownloadThatAlwaysFailsIsRetriedWithAGrowingPause()
    {
        TimedRunner runner;
        HistoryFileController controller(1);
        const int first = 40;
        const int longest = 320;
        // Pauses double from 40 ms and stop growing at 320 ms: 40, 80, 160, 320, 320 and so on.
        controller.setRetryDelays(first, longest);
        // A coarse timer may fire up to 5 % early.
        const auto shortestPause = [&](int failures) { return qMin(first << (failures - 1), longest) * 95 / 100; };
        LogCapture log;
        // The junction box announces a new file far more often than the
        // pauses last, as it does with every save.
        QTimer announcements;
        // New-file announcements every 5 ms must neither start a second wget while one runs nor
        // cut a pause short.
        connect(&announcements, &QTimer::timeout, &controller, [&controller] { controller.downloadFile("10.0.0.5", 0); });
        announcements.start(5);
        QElapsedTimer window;
        window.start();
        QTest::qWait(2500);
        announcements.stop();
        const qint64 elapsed = window.elapsed();

        QVERIFY(!runner.overlapped);
        // Counts how many tries fit into the elapsed time at the shortest allowed pauses of 38, 76
        // and 152 ms, then 304 ms each. With about 2500 ms elapsed, the running sums 38, 114, 266,
        // 570 and so on up to 2394 fit, allowing 11 tries.
        int allowed = 1;
        for (qint64 due = shortestPause(1); due <= elapsed; due += shortestPause(allowed))
            ++allowed;
        QVERIFY2(runner.starts.size() <= allowed,
                 qPrintable(QString("%1 tries in %2 ms").arg(runner.starts.size()).arg(elapsed)));
        QVERIFY(runner.starts.size() >= 4);
        // Pause i follows failure i, so it must be at least shortestPause(i).
        for (int i = 1; i < runner.starts.size(); ++i) {
            const qint64 pause = runner.starts.at(i) - runner.starts.at(i - 1);
            QVERIFY2(pause >= shortestPause(i), qPrintable(QString("pause %1: %2 ms").arg(i).arg(pause)));
        }
        // A run of failures is logged once, not on every try.
        QCOMPARE(log.lines.filter("History file not downloaded").size(), 1);

        // A success ends the run: the next failure waits the first pause again.
        runner.deliver = true;
        QTRY_COMPARE_WITH_TIMEOUT(controller.retryCount(0), 0, 5000);
        QVERIFY(log.contains("History file downloaded after"));
        runner.deliver = false;
        const int before = runner.starts.size();
        controller.downloadFile("10.0.0.5", 0);
        // The fresh call tries at once and, on failure, retries after the first pause, so the two
        // starts lie less than the longest pause apart. This new run of failures is logged once
        // more.
        QTRY_COMPARE(runner.starts.size(), before + 2);
        QVERIFY(runner.starts.last() - runner.starts.at(before) < longest);
        QCOMPARE(log.lines.filter("History file not downloaded").size(), 2);
    }

    void peerAddressIsChecked_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::newRow("extra argument") << "10.0.0.5 -O /etc/passwd";
        QTest::newRow("host name") << "evil.example";
        QTest::newRow("path") << "10.0.0.5/../x";
        QTest::newRow("empty") << "";
        QTest::newRow("octet too large") << "10.0.0.256";
    }
    // Each row is something other than a plain dotted address with octets of 0 to 255.
    // downloadFiles must refuse it before any command starts, and log the refusal.
    void peerAddressIsChecked()
    {
        QFETCH(QString, ip);
        RecordingCommandRunner runner;
        HistoryFileController controller(1);
        LogCapture log;
        controller.downloadFiles(ip);
        QVERIFY(runner.calls.isEmpty());
        QVERIFY(log.contains("History download refused"));
    }
};

ES_TEST(HistoryFileControllerTest)
#include "historyfilecontrollertest.moc"
