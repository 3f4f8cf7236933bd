#include "logging/bufferedrecorder.h"
#include "logging/communicationslogging.h"
#include "logging/rawechodatafile.h"
#include "logging/messagelogger.h"
#include "logtesthelpers.h"
#include "settings/commsloggingsetup.h"
#include "testregistry.h"

#include <QDirIterator>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <memory>
#include <vector>

namespace {
// Whole files only: every record complete, nothing after the last one.
QString checkLogFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "unreadable " + path;
    const QString text = QString::fromLatin1(file.readAll());
    static const QRegularExpression records(
        QStringLiteral("\\A(?:\\d\\d-[A-Za-z]{3}-\\d{4}_\\d\\d:\\d\\d:\\d\\d \\((?:UTC|SYS)\\) >> "
                       "(?:\\d: )?\\$GPGGA,\\d+,<<odd,x*\\*00\\r\\n<<)*\\z"));
    if (!records.match(text).hasMatch())
        return "damaged " + path;
    if (text.count(QStringLiteral(" >> ")) > CommunicationsLogging::maximumRecordCount)
        return "too many records in " + path;
    return QString();
}

QString checkCopiedPdf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "unreadable " + path;
    const QByteArray content = file.readAll();
    const QByteArray first = content.left(content.indexOf('\n'));
    if (!first.startsWith("size ") || first.mid(5).toInt() != content.size())
        return "cut copy " + path;
    return QString();
}

// Whole entries, each record as the writer made it (its size in its first
// four bytes, then its pattern), up to the last one.
QString checkRawFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "unreadable " + path;
    RawEchoDataFile::Entry entry;
    QString problem;
    RawEchoDataFile::ReadStatus status;
    while ((status = RawEchoDataFile::readEntry(&file, &entry, &problem)) == RawEchoDataFile::EntryRead) {
        const QByteArray& r = entry.record;
        const int size = r.size() < 4 ? -1 : int(quint8(r[0]) | quint8(r[1]) << 8 | quint8(r[2]) << 16);
        if (size != r.size() || r.mid(4) != QByteArray(size - 4, char(size % 251)))
            return "wrong record in " + path;
    }
    // A kill in the middle of a write may cut the last record short (the
    // kernel stops a write at a fatal signal); the records before it stay
    // whole, and a new start opens a new pair instead of appending to it.
    if (status == RawEchoDataFile::EndOfFile || (file.atEnd() && problem.contains("cut short")))
        return QString();
    return "damaged " + path + ": " + problem;
}

// Checks every log, raw data file and copy left under the root; temporary
// files of interrupted saves are allowed (the next start removes them).
QString checkTree(const QString& root, int& logs, int& copies, int& raws)
{
    QDirIterator it(root + "/opt", QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QString fault;
        if (path.contains("/Communication_Logs/") && path.endsWith(".txt")) {
            ++logs;
            fault = checkLogFile(path);
        } else if (path.contains("/Raw_Echo_Data/")) {
            ++raws;
            fault = checkRawFile(path);
        } else if (path.contains("/Logs/") && path.endsWith(".pdf")) {
            ++copies;
            fault = checkCopiedPdf(path);
        }
        if (!fault.isEmpty())
            return fault;
    }
    return QString();
}

// A writer of communication logs, raw echo data and PDF copies killed with
// SIGKILL at random moments leaves every file readable up to its last whole
// record; a new start loads what the killed runs left. Five writers at a
// time, each in a root of its own.
void killWritersAndCheck(const QString& lanePrefix, quint32 seed, int rounds)
{
    const int lanes = 5;
    QRandomGenerator random(seed);
    QStringList roots;
    for (int lane = 0; lane < lanes; ++lane) {
        roots << RootPath::resolve(lanePrefix) + QString::number(lane);
        QDir().mkpath(roots.last());
    }
    int logs = 0;
    int copies = 0;
    int raws = 0;
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::unique_ptr<QProcess>> writers;
        for (const QString& root : roots) {
            writers.emplace_back(new QProcess);
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("ES_ROOT", root);
            writers.back()->setProcessEnvironment(environment);
            writers.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            writers.back()->start(ES_LOG_WRITER_PROGRAM, QStringList());
        }
        for (auto& writer : writers)
            QVERIFY2(writer->waitForReadyRead(30000), "writer did not start");
        for (auto& writer : writers) {
            QTest::qWait(int(random.bounded(5, 60)));
            writer->kill();
        }
        for (int lane = 0; lane < lanes; ++lane) {
            QVERIFY(writers[lane]->state() == QProcess::NotRunning || writers[lane]->waitForFinished(10000));
            const QString fault = checkTree(roots[lane], logs, copies, raws);
            QVERIFY2(fault.isEmpty(), qPrintable(QString("round %1, lane %2: %3").arg(round).arg(lane).arg(fault)));
        }
    }
    QVERIFY(logs > 0);
    QVERIFY(copies > 0);
    QVERIFY(raws > 0);

    // A new start loads what the killed runs left and clears their
    // temporary files.
    const QByteArray ownRoot = qgetenv("ES_ROOT");
    qputenv("ES_ROOT", roots.first().toUtf8());
    CommsLoggingSetup setup(nullptr, "CommunicationsLoggingSetup");
    {
        ESStorageDeviceController storage;
        CommunicationsLogging logging(&setup, &storage, true);
        QVERIFY(logging.getInputMessageLogger()->recorder(Serial_1)->recordCount() > 0);
        QDirIterator it(RootPath::resolve("/opt/Communication_Logs"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            QVERIFY2(it.next().endsWith(".txt"), qPrintable(it.filePath()));
    }
    qputenv("ES_ROOT", ownRoot);
}
} // namespace

// Two classes of five rounds each, so that each runs well within a minute
// under the sanitizers on a loaded machine, side by side.
class LogCrashTest : public QObject
{
    Q_OBJECT
private slots:
    void killedWriterLeavesWholeFiles()
    {
        killWritersAndCheck(QStringLiteral("/lane"), 20261213, 5);
    }
};

class LogCrashLaterKillsTest : public QObject
{
    Q_OBJECT
private slots:
    void killedWriterLeavesWholeFiles()
    {
        killWritersAndCheck(QStringLiteral("/later-lane"), 20261214, 5);
    }
};

// The writer always runs as the junction box, which alone records raw echo
// data; a run as the display would repeat the same kills.
ES_TEST_JUNCTIONBOX(LogCrashTest)
ES_TEST_JUNCTIONBOX(LogCrashLaterKillsTest)
#include "logcrashtest.moc"
