/*
 * Checks how DiskSpaceChecker splits the free bytes of one device between the main log folders and
 * the raw data files, and what it deletes when either goes over its share. LogTest::FakeSpace
 * reports set free bytes per mount point, and sparse files give folders a size without using real
 * disk. Each test builds a checker for the log folder with a loop flag, sets the raw data folder
 * and, where it matters, the folder being written. It then runs reserveSpace and reads the
 * reserves, the files left on disk and the (main, raw) verdict of sigDiskInfoChanged. init empties
 * /opt and /media before every test, so no test sees another's files.
 */
#include "logging/diskspacechecker.h"
#include "logtesthelpers.h"
#include "testregistry.h"

namespace {
const QString kLogs = "/opt/Logs";
const QString kRaw = "/opt/Raw_Echo_Data";

// The two flags carried by one sigDiskInfoChanged emission: argument 0 says whether main logging
// is possible, argument 1 whether raw data logging is.
struct Verdict
{
    bool main;
    bool raw;
};

// Runs one reserveSpace(true) pass and returns its verdict. The pass must emit exactly one
// sigDiskInfoChanged; any other count returns both flags true.
Verdict fullPass(DiskSpaceChecker& checker)
{
    QSignalSpy verdict(&checker, &DiskSpaceChecker::sigDiskInfoChanged);
    checker.reserveSpace(true);
    if (verdict.size() != 1)
        return {true, true}; // makes any comparison below fail visibly
    return {verdict.at(0).at(0).toBool(), verdict.at(0).at(1).toBool()};
}

// Sorted names of the files and folders directly inside a board path, without "." and "..", so a
// test can compare what a pass left behind.
QStringList entries(const QString& boardFolder)
{
    return QDir(RootPath::resolve(boardFolder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}
} // namespace

// Sharing the logging device between the main logs and the raw data, on
// sparse files and a storage that reports set free bytes.
class DiskSpaceCheckerTest : public QObject
{
    Q_OBJECT
private slots:
    // Both trees are removed through RootPath, so sparse files and ordinal data from an earlier
    // test never count toward a later one.
    void init()
    {
        QDir(RootPath::resolve("/opt")).removeRecursively();
        QDir(RootPath::resolve("/media")).removeRecursively();
    }

    // Each row gives the free bytes reported for "/", the reserves expected for main logs and raw
    // data, and the two verdict flags. At 2 GB the main share is 40 MB and raw gets 1.93 GB. At 6
    // GB raw stops at 4 GB.
    void reserves_data()
    {
        QTest::addColumn<qint64>("free");
        QTest::addColumn<qint64>("mainReserve");
        QTest::addColumn<qint64>("rawReserve");
        QTest::addColumn<bool>("mainPossible");
        QTest::addColumn<bool>("rawPossible");
        QTest::newRow("2 GB") << qint64(2000000000) << qint64(40000000) << qint64(1930000000) << true << true;
        QTest::newRow("60 MB") << qint64(60000000) << qint64(20000000) << qint64(10000000) << true << true;
        // 45 MB still yields a 15 MB raw reserve, yet neither kind of logging is allowed and the
        // main reserve reads 0.
        QTest::newRow("45 MB: no room for main logs")
            << qint64(45000000) << qint64(0) << qint64(15000000) << false << false;
        QTest::newRow("39.99 MB: raw share too small")
            << qint64(39999999) << qint64(0) << qint64(0) << false << false;
        QTest::newRow("6 GB: raw share capped")
            << qint64(6000000000) << qint64(40000000) << qint64(4000000000) << true << true;
        QTest::newRow("nearly full") << qint64(1000) << qint64(0) << qint64(0) << false << false;
    }

    // The checker gets the loop flag true, which deletes rather than stops. Only "/" has free
    // bytes, because both /opt paths sit on the internal file system.
    void reserves()
    {
        QFETCH(qint64, free);
        QFETCH(qint64, mainReserve);
        QFETCH(qint64, rawReserve);
        QFETCH(bool, mainPossible);
        QFETCH(bool, rawPossible);
        LogTest::FakeSpace space;
        space.m_free.insert("/", free);
        DiskSpaceChecker checker(kLogs, true, 0, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        checker.setRawDataPath(kRaw);
        const Verdict verdict = fullPass(checker);
        QCOMPARE(qint64(checker.mainReserve()), mainReserve);
        QCOMPARE(qint64(checker.rawReserve()), rawReserve);
        QCOMPARE(verdict.main, mainPossible);
        QCOMPARE(verdict.raw, rawPossible);
    }

    // The four folders hold 11 + 10 + 10 + 10 = 41 MB, just over the 40 MB main share that 2 GB of
    // free space gives. Sorting by name puts the zero-padded numbers oldest first: n00007, n00012,
    // n00013, n00100.
    void mainLogsOverTheirShare_data()
    {
        QTest::addColumn<bool>("loop");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<bool>("mainPossible");
        const QStringList all = {"Log_n00007_utcNA", "Log_n00012_utcNA", "Log_n00013_utcNA", "Log_n00100_utcNA"};
        // Deleting n00007 (11 MB) leaves 30 MB, under the share.
        QTest::newRow("loop deletes the oldest") << true << "/opt/Logs/Log_n00100_utcNA" << QStringList(all.mid(1)) << true;
        // When n00007 is the folder being written, the next oldest, n00012, goes instead, leaving
        // 31 MB.
        QTest::newRow("loop keeps the folder being written")
            << true << "/opt/Logs/Log_n00007_utcNA" << QStringList({all[0], all[2], all[3]}) << true;
        // Without loop nothing is deleted, and the 41 MB over the share turns main logging off.
        QTest::newRow("stop deletes nothing") << false << "/opt/Logs/Log_n00100_utcNA" << all << false;
    }

    void mainLogsOverTheirShare()
    {
        QFETCH(bool, loop);
        QFETCH(QString, current);
        QFETCH(QStringList, left);
        QFETCH(bool, mainPossible);
        LogTest::FakeSpace space;
        space.m_free.insert("/", 2000000000);
        QVERIFY(LogTest::sparseFile(kLogs + "/Log_n00007_utcNA/TKA_Echogram_Files/a.pdf", 11000000));
        QVERIFY(LogTest::sparseFile(kLogs + "/Log_n00012_utcNA/b.pdf", 10000000));
        QVERIFY(LogTest::sparseFile(kLogs + "/Log_n00013_utcNA/c.pdf", 10000000));
        QVERIFY(LogTest::sparseFile(kLogs + "/Log_n00100_utcNA/d.pdf", 10000000));
        DiskSpaceChecker checker(kLogs, loop, 0, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        checker.setRawDataPath(kRaw);
        checker.setCurrentLoggingPath(current);
        const Verdict verdict = fullPass(checker);
        QCOMPARE(entries(kLogs), left);
        QCOMPARE(verdict.main, mainPossible);
        // In loop mode the folder total must end below the 40 MB share. In stop mode the size
        // isn't checked.
        QVERIFY(checker.getFolderSize(kLogs) < 40000000 || !loop);
    }

    // A single 41 MB folder that is also the current one can't be deleted. The checker must keep
    // it and refuse main logging rather than delete the folder in use.
    void runningFolderAloneOverTheShareStopsMainLogging()
    {
        LogTest::FakeSpace space;
        space.m_free.insert("/", 2000000000);
        QVERIFY(LogTest::sparseFile(kLogs + "/Log_n00003_utcNA/a.pdf", 41000000));
        DiskSpaceChecker checker(kLogs, true, 0, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        checker.setRawDataPath(kRaw);
        checker.setCurrentLoggingPath(kLogs + "/Log_n00003_utcNA");
        const Verdict verdict = fullPass(checker);
        QVERIFY(!verdict.main);
        QCOMPARE(entries(kLogs), QStringList("Log_n00003_utcNA"));
    }

    // The three 6 MB raw files make 18 MB against a 10 MB raw reserve. Names sort so that both
    // channel files of pair n0000001 come before pair n0000002's file.
    void rawDataOverItsShare_data()
    {
        QTest::addColumn<bool>("loop");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<bool>("rawPossible");
        const QStringList all = {"EchoData_ch1_n0000001_utcNA.bin", "EchoData_ch1_n0000002_utcNA.bin",
                                 "EchoData_ch2_n0000001_utcNA.bin"};
        // Loop removes pair n0000001 on both channels, which leaves 6 MB.
        QTest::newRow("loop deletes the oldest of both channels") << true << QStringList(all[1]) << true;
        QTest::newRow("stop stops raw logging") << false << all << false;
    }

    // The log folder is created empty before the pass. The last emitted verdict is read instead of
    // requiring exactly one, and main logging must stay possible whichever way raw data goes.
    void rawDataOverItsShare()
    {
        QFETCH(bool, loop);
        QFETCH(QStringList, left);
        QFETCH(bool, rawPossible);
        LogTest::FakeSpace space;
        // 30 MB of logging space: 20 MB for the logs, the rest for raw data.
        space.m_free.insert("/", 42000000);
        QVERIFY(LogTest::sparseFile(kRaw + "/EchoData_ch1_n0000001_utcNA.bin", 6000000));
        QVERIFY(LogTest::sparseFile(kRaw + "/EchoData_ch2_n0000001_utcNA.bin", 6000000));
        QVERIFY(LogTest::sparseFile(kRaw + "/EchoData_ch1_n0000002_utcNA.bin", 6000000));
        DiskSpaceChecker checker(kLogs, loop, 0, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        checker.setRawDataPath(kRaw);
        QDir().mkpath(RootPath::resolve(kLogs));
        QSignalSpy verdict(&checker, &DiskSpaceChecker::sigDiskInfoChanged);
        checker.reserveSpace(true);
        QCOMPARE(qint64(checker.rawReserve()), qint64(10000000));
        QCOMPARE(entries(kRaw), left);
        QCOMPARE(verdict.last().at(1).toBool(), rawPossible);
        QVERIFY(verdict.last().at(0).toBool());
    }

    // With 2 GB free there is no shortage, so only the names decide. A text file and a raw name
    // whose number has three digits instead of seven are removed, and the well-formed file stays.
    void wronglyNamedRawFilesGo()
    {
        LogTest::FakeSpace space;
        space.m_free.insert("/", 2000000000);
        QVERIFY(LogTest::sparseFile(kRaw + "/notes.txt", 10));
        QVERIFY(LogTest::sparseFile(kRaw + "/EchoData_ch1_n123_utcNA.bin", 10));
        QVERIFY(LogTest::sparseFile(kRaw + "/EchoData_ch2_n0000042_utc2019_Mar_05-14_22_10.bin", 10));
        DiskSpaceChecker checker(kLogs, true, 0, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        checker.setRawDataPath(kRaw);
        fullPass(checker);
        QCOMPARE(entries(kRaw), QStringList("EchoData_ch2_n0000042_utc2019_Mar_05-14_22_10.bin"));
    }

    // One row per device kind: the folder of the logs and the mount point whose free space should
    // be asked for.
    void eachDeviceMeasuredOnItsOwnFileSystem_data()
    {
        QTest::addColumn<QString>("logs");
        QTest::addColumn<QString>("mount");
        QTest::newRow("internal") << "/opt/Logs" << "/";
        QTest::newRow("usb stick") << "/media/usb0/korvane/TKA100_99999/Logs" << "/media/usb0";
        QTest::newRow("sd card") << "/media/sd0/korvane/TKA100_99999/Logs" << "/media/sd0";
    }

    void eachDeviceMeasuredOnItsOwnFileSystem()
    {
        QFETCH(QString, logs);
        QFETCH(QString, mount);
        LogTest::FakeSpace space;
        space.m_free.insert(mount, 2000000000);
        DiskSpaceChecker checker(logs, true, 0, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        // Cutting "/Logs" (5 characters) off the log folder and adding "/Raw_Echo_Data" puts the
        // raw folder beside the logs on the same device.
        checker.setRawDataPath(logs.left(logs.size() - 5) + "/Raw_Echo_Data");
        const Verdict verdict = fullPass(checker);
        QVERIFY(verdict.main && verdict.raw);
        // Every path the fake space was asked about must come down to this one mount point, so a
        // stick or card is never measured through "/".
        QCOMPARE(QSet<QString>(space.m_asked.begin(), space.m_asked.end()), QSet<QString>({mount}));
    }

    // With no entry for "/", FakeSpace reports the device as not ready and both flags must be
    // false. After space is reported, reserveSpace(false) and refreshSpaceInfo must still emit one
    // verdict each with both flags false.
    void absentOrUnreadyDeviceStopsAll()
    {
        LogTest::FakeSpace space; // "/" not ready
        DiskSpaceChecker checker(kLogs, true, 0, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        checker.setRawDataPath(kRaw);
        const Verdict unready = fullPass(checker);
        QVERIFY(!unready.main && !unready.raw);
        space.m_free.insert("/", 2000000000);
        QSignalSpy verdict(&checker, &DiskSpaceChecker::sigDiskInfoChanged);
        checker.reserveSpace(false);
        checker.refreshSpaceInfo();
        QCOMPARE(verdict.size(), 2);
        for (const QList<QVariant>& args : verdict)
            QVERIFY(!args.at(0).toBool() && !args.at(1).toBool());
    }

    // Sizes add up across hidden files and subfolders: 100 + 23 + 7 = 130. A folder that doesn't
    // exist counts as 0.
    void folderSizeCountsHiddenAndNested()
    {
        QVERIFY(LogTest::sparseFile(kLogs + "/a/.hidden", 100));
        QVERIFY(LogTest::sparseFile(kLogs + "/a/b/c.pdf", 23));
        QVERIFY(LogTest::sparseFile(kLogs + "/top", 7));
        DiskSpaceChecker checker(kLogs, true, 0, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        QCOMPARE(checker.getFolderSize(kLogs), qint64(130));
        QCOMPARE(checker.getFolderSize("/opt/none"), qint64(0));
    }
};

ES_TEST(DiskSpaceCheckerTest)
#include "diskspacecheckertest.moc"
