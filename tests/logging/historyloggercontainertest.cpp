/*
 * Tests HistoryLoggerContainer driving the single HistoryLogger of channel 0 from an ESRuntime:
 * the start-up read and rewrite of the main and short files with a restart mark, building points
 * from runtime properties and their validity flags, letting one channel own the history steps,
 * announcing saved files, routing marks, the forward-only time counter and pausing the recording.
 * Each test builds a Fixture, which pins the clock, captures the log and waits out the start-up
 * saves. cleanup waits for the global thread pool and deletes the history folder, so one test's
 * save jobs and files cannot reach the next test.
 */
#include "historytesthelpers.h"
#include "logtesthelpers.h"
#include "testregistry.h"

#include "logging/historyfilecontroller.h"
#include "logging/historyloggercontainer.h"
#include "settings/esruntime.h"

#include <QSignalSpy>
#include <QTest>

using namespace HistoryTest;

namespace {
// Logical board paths; the helpers and RootPath::resolve map them onto the test's root, and the
// short file is always the main path plus "_short".
const QString kMain = QStringLiteral("/opt/History/TKA_History_Ch1");
const QString kShort = kMain + QStringLiteral("_short");

// Pins the application clock to LogTest::pinnedNow() with a UTC-to-local offset of zero, so points
// stamped by the container compare equal to pinnedNow() and carry utcOffset 0.
struct Clock : LogTest::PinnedClock
{
    Clock()
    {
        ApplicationDateTime::setCurrentDateTimeUtc(LogTest::pinnedNow(), true);
        ApplicationDateTime::setUtcToLocOffset(0);
    }
};

// A container of one channel over a runtime record, recording on.
struct Fixture
{
    // Members are built in declaration order, clock and log before runtime and container, so the
    // container's start-up (reading files, adding the restart mark) already sees the pinned clock
    // and its log lines are captured.
    explicit Fixture(bool recording = true)
        : runtime(nullptr, QStringLiteral("ESRuntime"))
        , container(recording, &runtime, {false, false}, nullptr)
    {
        // A zero completion delay lets completeHistoryChanged follow without a wait; waiting for
        // the start-up saves means every test begins with no save job running.
        logger()->setCompletionDelayMs(0);
        waitForSaves(*logger());
    }
    // Channel 0's logger, owned by the container; it is the only logger, since size() is 1.
    HistoryLogger* logger() const { return container.getLogger(0); }
    Clock clock;
    LogCapture log;
    ESRuntime runtime;
    HistoryLoggerContainer container;
};
}

// The history entry point of the junction box: points from the runtime
// values at each history step and mark, one logger for the one channel.
class HistoryLoggerContainerTest : public QObject
{
    Q_OBJECT
private slots:
    // Save jobs run on the global pool, so they must finish before the folder is removed, or a
    // late write would recreate files for the next test.
    void cleanup()
    {
        QThreadPool::globalInstance()->waitForDone();
        QDir(RootPath::resolve("/opt/History")).removeRecursively();
    }

    // Main holds steps 0..2 and short holds steps 3..4, so start-up joins them into a main file of
    // 5 points and leaves a short file holding only the Reboot mark stamped at pinnedNow(); the
    // history is therefore 5 points plus the mark, which makes 6.
    void startUpRewritesFilesAndMarksTheRestart()
    {
        QVERIFY(saveBoard(kMain, steps(3)));
        QVERIFY(saveBoard(kShort, steps(2, 3)));
        Fixture f;
        QCOMPARE(f.container.size(), 1);
        QVERIFY(sameMoment(readBoard(kMain).points, steps(5)));
        const QList<BasicHistoryPoint> restart = readBoard(kShort).points;
        QCOMPARE(restart.size(), 1);
        QCOMPARE(restart.first().mark.text, QString("Reboot"));
        QCOMPARE(restart.first().dateTime, LogTest::pinnedNow());
        QCOMPARE(f.logger()->getHistorySize(), 6);

        // The container relays the logger's completeHistoryChanged as fileReadyForDownload, and
        // its first argument is the channel index, 0.
        QSignalSpy ready(&f.container, &HistoryLoggerContainer::fileReadyForDownload);
        emit f.logger()->completeHistoryChanged();
        QCOMPARE(ready.count(), 1);
        QCOMPARE(ready.first().first().toInt(), 0);
    }

    // Only properties flagged valid are copied, as floats: DepthKeel is set but flagged invalid
    // and logDepth is never set, so both come out as kHistoryInvalidValue. Latitude "-58.25" is
    // parsed to -58.25, while longitude "5 E" yields the invalid value. With no signal data
    // snrMedian stays at -1.
    void pointFromRuntimeValues()
    {
        Fixture f;
        f.runtime.setDepthTransducer(12.5);
        f.runtime.setPropertyValid("DepthTransducer", true);
        f.runtime.setDepthKeel(10.5);
        f.runtime.setPropertyValid("DepthKeel", false);
        f.runtime.setDepthSurface(14.5);
        f.runtime.setPropertyValid("DepthSurface", true);
        f.runtime.setLatitudeDegreesSigned("-58.25");
        f.runtime.setPropertyValid("LatitudeDegreesSigned", true);
        f.runtime.setLongitudeDegreesSigned("5 E");
        f.runtime.setPropertyValid("LongitudeDegreesSigned", true);
        f.runtime.setSpeedSTWLog(11.0);
        f.runtime.setPropertyValid("SpeedSTWLog", true);
        const BasicHistoryPoint point = f.container.createHistoryPoint(0, "Buoy");
        QCOMPARE(point.dateTime, LogTest::pinnedNow());
        QCOMPARE(point.utcOffset, 0);
        QCOMPARE(point.depth.belowTransducer, 12.5f);
        QCOMPARE(point.depth.belowKeel, kHistoryInvalidValue);
        QCOMPARE(point.depth.belowSurface, 14.5f);
        QCOMPARE(point.depth.logDepth, kHistoryInvalidValue);
        QCOMPARE(point.position.latitude, -58.25f);
        QCOMPARE(point.position.longitude, kHistoryInvalidValue);
        QCOMPARE(point.position.heading, kHistoryInvalidValue);
        QCOMPARE(point.speed.stwLog, 11.0f);
        QVERIFY(point.hasMark());
        QCOMPARE(point.signalProperties.snrMedian, -1.0f);
    }

    void stepsOfTwoChannelsMakeOnePoint()
    {
        Fixture f;
        // The silence is shortened only for the takeover: a pause of a loaded
        // machine between two steps must not count as one.
        const int start = f.logger()->getHistorySize();
        // Channel 1 takes the first step, so the step from channel 2 adds nothing and channel 1's
        // next step adds another point: two points in all.
        f.container.logHistoryDataSlot(QString(), 1);
        f.container.logHistoryDataSlot(QString(), 2);
        f.container.logHistoryDataSlot(QString(), 1);
        QCOMPARE(f.logger()->getHistorySize(), start + 2);
        // The other channel takes over once the first falls silent.
        f.container.setStepTakeoverMs(1);
        QTest::qWait(5);
        // After 5 ms of silence from channel 1, which is longer than the 1 ms takeover, channel 2
        // takes over and its step adds a point.
        f.container.logHistoryDataSlot(QString(), 2);
        f.container.setStepTakeoverMs(HistoryLoggerContainer::kStepTakeoverMs);
        // With the default takeover restored, channel 2 now owns the steps, so this step from
        // channel 1 is ignored and the count stays at start + 3.
        f.container.logHistoryDataSlot(QString(), 1);
        QCOMPARE(f.logger()->getHistorySize(), start + 3);
        QVERIFY(waitForSaves(*f.logger()));
    }

    // Marked points such as the start-up Reboot mark are filtered out below, so depths counts only
    // the steps logged in this loop.
    void everyStepIsAnnouncedWithFilesThatHoldIt()
    {
        // Between two full saves the new points are only in the short file:
        // each save is announced, and the main and short files then hold
        // every point, which is what the display fetches and reads.
        Fixture f;
        QSignalSpy ready(&f.container, &HistoryLoggerContainer::fileReadyForDownload);
        f.runtime.setPropertyValid("DepthTransducer", true);
        for (int step = 1; step <= 3; ++step) {
            f.runtime.setDepthTransducer(30.0 + step);
            f.container.logHistoryDataSlot(QString(), 0);
            QVERIFY(waitForSaves(*f.logger()));
            // One announcement is made per saved step, and it can arrive after the save finishes,
            // hence QTRY.
            QTRY_COMPARE(ready.count(), step);
            QList<BasicHistoryPoint> held = readBoard(kMain).points + readBoard(kShort).points;
            QList<float> depths;
            for (const BasicHistoryPoint& point : held) {
                if (!point.hasMark())
                    depths.append(point.depth.belowTransducer);
            }
            QCOMPARE(depths.size(), step);
            QCOMPARE(depths.last(), float(30.0 + step));
        }
        // No full save came with the steps: they were in the short file only.
        QCOMPARE(readBoard(kMain).points.size(), 0);
    }

    // Marks from channel 1 still land in logger 0, which emits newMarkPointSig once and holds the
    // mark as its last point.
    void marksOfEveryChannelGoToTheFirstLogger()
    {
        Fixture f;
        QSignalSpy marks(f.logger(), &HistoryLogger::newMarkPointSig);
        f.container.logMarkDataSlot(1, "Wreck", QDateTime(), QString());
        QCOMPARE(marks.count(), 1);
        QCOMPARE(f.logger()->getLastHistoryPoint().mark.text, QString("Wreck"));
        QVERIFY(waitForSaves(*f.logger()));
    }

    // Only a counter above the last accepted one is taken and logged: after 7, both 5 and a
    // repeated 7 are dropped, and 0 is dropped too, so one line is logged until 8 arrives.
    void timeCounterOnlyMovesForward()
    {
        Fixture f;
        f.container.setTimeReceivedCounter(7);
        f.container.setTimeReceivedCounter(5);
        f.container.setTimeReceivedCounter(7);
        f.container.setTimeReceivedCounter(0);
        QCOMPARE(f.log.lines.filter("CONTAINER TIME COUNTER:").size(), 1);
        f.container.setTimeReceivedCounter(8);
        QCOMPARE(f.log.lines.filter("CONTAINER TIME COUNTER:").size(), 2);
        QVERIFY(waitForSaves(*f.logger()));
    }

    // Turning recording off saves once: the start-up mark plus one step make 2 points in main. The
    // step and mark that follow go to pausedPoints, and the main file stays byte for byte the
    // same.
    void recordingOffSavesOnceThenPauses()
    {
        Fixture f;
        f.container.logHistoryDataSlot(QString(), 0);
        QVERIFY(waitForSaves(*f.logger()));
        f.container.startStopRecording(false);
        QVERIFY(waitForSaves(*f.logger()));
        const QByteArray saved = EsTest::readBoardFile(kMain);
        QCOMPARE(readBoard(kMain).points.size(), 2);
        f.container.logHistoryDataSlot(QString(), 0);
        f.container.logMarkDataSlot(0, "Buoy", QDateTime(), QString());
        QVERIFY(waitForSaves(*f.logger()));
        QCOMPARE(f.logger()->pausedPoints().size(), 2);
        QCOMPARE(EsTest::readBoardFile(kMain), saved);
    }
};

ES_TEST_JUNCTIONBOX(HistoryLoggerContainerTest)
#include "historyloggercontainertest.moc"
