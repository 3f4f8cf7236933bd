/*
 * Checks BufferedRecorder, MessageLogger and InputErrorLogger against real files in a log folder
 * that init empties and recreates before each test. A recorder keeps up to a record limit of
 * time-stamped records, each closed by the end mark. It loads an existing file when constructed.
 * It writes through writeToFile only when changed, and through flushToFile always. The writes run
 * as thread-pool jobs, so tests wait with waitForWrites or QTRY before reading files. The loggers
 * route per-port records to recorders that can be switched off, moved to another folder or, for
 * datagram errors, switched separately.
 */
#include "logging/bufferedrecorder.h"
#include "logging/inputerrorlogger.h"
#include "logging/messagelogger.h"
#include "heldthreadpool.h"
#include "logtesthelpers.h"
#include "testregistry.h"

namespace {
QString folder()
{
    return RootPath::resolve("/opt/Communication_Logs/Input_Messages/");
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file reads as an empty array, so a comparison fails instead of the
    // test stopping.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeLines(const QString& path, int count)
{
    QFile file(path);
    // QVERIFY in a void helper returns only from the helper, so the calling test goes on after a
    // failed open.
    QVERIFY(file.open(QIODevice::WriteOnly));
    for (int i = 0; i < count; ++i)
        file.write("line " + QByteArray::number(i) + "<<\n");
}
} // namespace

// The communication log files: record form, the record limit, loading at
// start, the two ways of writing and the cleaning of a log folder.
class CommunicationLogFilesTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
    }

    void recordForm_data()
    {
        QTest::addColumn<bool>("utcValid");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // A record is the time stamp, (UTC) or (SYS) by clock validity, " >> ", an optional number
        // and colon, the text and then the end mark; the pinned clock fixes the time stamp.
        QTest::newRow("sentence, UTC") << true << -1 << "$GPZDA,1*00\r\n"
                                       << "05-Mar-2024_14:02:07 (UTC) >> $GPZDA,1*00\r\n<<";
        QTest::newRow("sentence, system time") << false << -1 << "$GPZDA"
                                               << "05-Mar-2024_14:02:07 (SYS) >> $GPZDA<<";
        QTest::newRow("error 3") << true << 3 << "ABC" << "05-Mar-2024_14:02:07 (UTC) >> 3: ABC<<";
        // A character outside Latin-1 is written as "?".
        QTest::newRow("outside Latin-1") << true << -1 << QString::fromUtf8("a\u20acb")
                                         << "05-Mar-2024_14:02:07 (UTC) >> a?b<<";
    }

    void recordForm()
    {
        QFETCH(bool, utcValid);
        QFETCH(int, number);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        LogTest::PinnedClock clock(utcValid);
        const QString path = folder() + "NMEA_1.txt";
        {
            BufferedRecorder recorder(path, 500);
            if (number < 0)
                recorder.record(text);
            else
                recorder.record(number, text);
        }
        QCOMPARE(fileBytes(path), expected.toLatin1());
    }

    void oldestRecordGoesAtTheLimit()
    {
        LogTest::PinnedClock clock;
        const QString path = folder() + "NMEA_1.txt";
        BufferedRecorder recorder(path, 500);
        recorder.record("first");
        // A received text holding the end mark must not cut a record in two.
        recorder.record("a<<b\r\n");
        for (int i = 2; i < 500; ++i)
            recorder.record(QString::number(i) + "\r\n");
        // At the limit of 500, a new record drops the oldest, so the count stays at 500.
        QCOMPARE(recorder.recordCount(), 500);
        recorder.record("newest\r\n");
        QCOMPARE(recorder.recordCount(), 500);
        QVERIFY(!recorder.contents().contains("first"));
        // The text a<<b survived as one whole record and is now first; the next drop removes it
        // whole and leaves record 2 first.
        QVERIFY(recorder.contents().startsWith("05-Mar-2024_14:02:07 (UTC) >> a<<b\r\n<<"));
        recorder.record("after\r\n");
        QVERIFY(recorder.contents().startsWith("05-Mar-2024_14:02:07 (UTC) >> 2\r\n<<"));
        recorder.writeToFile();
        recorder.waitForWrites();
        QVERIFY(fileBytes(path).endsWith(">> after\r\n<<"));
        // The file holds exactly 500 records, counted by their time-stamp separators.
        QCOMPARE(fileBytes(path).count(" (UTC) >> "), 500);
    }

    void writeOnlyWhenChangedFlushAlways()
    {
        const QString path = folder() + "NMEA_2.txt";
        BufferedRecorder recorder(path, 500);
        recorder.record("x");
        recorder.writeToFile();
        recorder.waitForWrites();
        QVERIFY(QFile::exists(path));
        QFile::remove(path);
        // With no new records, writeToFile does not recreate the deleted file, while flushToFile
        // below does.
        recorder.writeToFile();
        recorder.waitForWrites();
        QVERIFY(!QFile::exists(path));
        recorder.flushToFile();
        recorder.waitForWrites();
        QVERIFY(fileBytes(path).endsWith(">> x<<"));
    }

    void loadingStopsAtTheLimit()
    {
        const QString path = folder() + "NMEA_3.txt";
        writeLines(path, 700);
        BufferedRecorder recorder(path, 500);
        QCOMPARE(recorder.recordCount(), 500);
        QVERIFY(!recorder.isChanged());
        recorder.flushToFile();
        recorder.waitForWrites();
        const QList<QByteArray> lines = fileBytes(path).split('\n');
        QCOMPARE(lines.size(), 501); // the last line end leaves an empty remainder
        QCOMPARE(lines.at(499), QByteArray("line 499<<"));
    }

    void loadingCountsWholeRecords()
    {
        const QString path = folder() + "NMEA_UDP.txt";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (int i = 0; i < 700; ++i)
            file.write("05-Mar-2024_14:02:07 (UTC) >> $X," + QByteArray::number(i) + ",<<x\r\n<<");
        file.close();
        BufferedRecorder recorder(path, 500);
        QCOMPARE(recorder.recordCount(), 500);
        recorder.flushToFile();
        recorder.waitForWrites();
        const QByteArray written = fileBytes(path);
        QCOMPARE(written.count(" (UTC) >> "), 500);
        QVERIFY(written.startsWith("05-Mar-2024_14:02:07 (UTC) >> $X,0,<<x\r\n<<05-Mar"));
        QVERIFY(written.endsWith(">> $X,499,<<x\r\n<<"));
    }

    void loadingCutsAtNul()
    {
        const QString path = folder() + "NMEA_3.txt";
        QVERIFY(EsTest::writeBoardFile("/opt/Communication_Logs/Input_Messages/NMEA_3.txt",
                                       QByteArray("ab<<\n", 5) + QByteArray("cd\0ef<<\n", 8)));
        BufferedRecorder recorder(path, 500);
        QCOMPARE(recorder.contents(), QString("ab<<\ncd"));
        QCOMPARE(recorder.recordCount(), 2);
    }

    void removeCorruptFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("kept");
        // Only names with a single .txt suffix or with no dot survive; anything after .txt, or any
        // other suffix, is removed.
        QTest::newRow("log") << "NMEA_UDP.txt" << true;
        QTest::newRow("left-over save") << "NMEA_UDP.txt.Ab12Cd" << false;
        QTest::newRow("two suffixes") << "a.txt.txt" << false;
        QTest::newRow("other suffix") << "f.csv" << false;
        QTest::newRow("no dot") << "README" << true;
    }

    void removeCorruptFiles()
    {
        QFETCH(QString, name);
        QFETCH(bool, kept);
        QVERIFY(EsTest::writeBoardFile("/opt/Communication_Logs/Input_Messages/" + name, "x"));
        MessageLogger::removeCorruptFiles(folder(), "txt");
        QCOMPARE(QFile::exists(folder() + name), kept);
    }

    void portsWithoutFileOrSwitchedOff()
    {
        MessageLogger logger(folder(), 500);
        // Add_Serial_2 has no recorder, so its message is dropped; a port switched off records
        // nothing until it is switched back on.
        logger.logMessageToFile(Add_Serial_2, "lost");
        logger.setPortLogging(Serial_2, false);
        logger.logMessageToFile(Serial_2, "off");
        logger.logMessageToFile(Serial_1, "on");
        QCOMPARE(logger.recorder(Serial_2)->recordCount(), 0);
        QCOMPARE(logger.recorder(Serial_1)->recordCount(), 1);
        QVERIFY(!logger.recorder(Add_Serial_2));
        logger.setPortLogging(Serial_2, true);
        logger.logMessageToFile(Serial_2, "again");
        QCOMPARE(logger.recorder(Serial_2)->recordCount(), 1);
    }

    void setDirPathMovesLaterWrites()
    {
        const QString other = RootPath::resolve("/media/usb0/logs/");
        QDir().mkpath(other);
        QVERIFY(EsTest::writeBoardFile("/media/usb0/logs/NMEA_UDP.txt.x1y2z3", "half"));
        QVERIFY(EsTest::writeBoardFile("/media/usb0/logs/NMEA_UDP.txt", "old<<"));
        MessageLogger logger(folder(), 500);
        logger.logMessageToFile(UDP, "kept");
        logger.setDirPath(other);
        // setDirPath removes the left-over save in the new folder, and the next write lands there
        // instead of in the old folder.
        QVERIFY(!QFile::exists(other + "NMEA_UDP.txt.x1y2z3"));
        logger.writeToFiles();
        QTRY_VERIFY(fileBytes(other + "NMEA_UDP.txt").endsWith(">> kept<<"));
        QVERIFY(!QFile::exists(folder() + "NMEA_UDP.txt"));
    }

    void datagramLogsSwitchApart()
    {
        InputErrorLogger logger(folder(), 500);
        logger.setUdpNmeaDatagramLogging(false);
        // With NMEA datagram logging off, those records stay empty while binary datagram records
        // continue; the NMEA datagram file is still created at flush.
        logger.logUdpDatagramErrorToFile(NmeaOverUdpErrorType(5), QString("nmea"));
        logger.logUdpDatagramErrorToFile(BinaryOverUdpErrorType(7), QString("bin"));
        logger.logNmeaMessageErrorToFile(NmeaErrorType(3), Serial_3, "ABC");
        QCOMPARE(logger.udpNmeaDatagramRecords(), QStringList());
        QCOMPARE(logger.udpBinaryDatagramRecords(), QStringList("7: bin"));
        QVERIFY(logger.recorder(Serial_3)->contents().endsWith(">> 3: ABC<<"));
        logger.flushToFiles();
        QTRY_VERIFY(fileBytes(folder() + "UDP_Binary_Datagrams.txt").endsWith(">> 7: bin<<"));
        QTRY_VERIFY(QFile::exists(folder() + "UDP_NMEA_Datagrams.txt"));
    }

    // The minute's commits, each with its flush to the disk, are thread-pool
    // jobs: a slow disk never holds the main thread, and nothing is lost.
    void commitsWaitForTheDiskOffTheMainThread()
    {
        MessageLogger logger(folder(), 500);
        logger.logMessageToFile(UDP, "kept");
        {
            HeldThreadPool slowDisk;
            logger.writeToFiles();
            // While slowDisk lives, writeToFiles has already returned but the file does not exist
            // yet; it appears once the scope ends.
            QVERIFY(!QFile::exists(folder() + "NMEA_UDP.txt"));
        }
        QTRY_VERIFY(fileBytes(folder() + "NMEA_UDP.txt").endsWith(">> kept<<"));
    }

    void noFolderWritesNothing()
    {
        const QString bare = "NMEA_1.txt";
        // A bare file name has no folder, and the recorder must create no file in the working
        // directory.
        QVERIFY(!QFile::exists(bare));
        {
            BufferedRecorder recorder(bare, 500);
            recorder.record("x");
        }
        QVERIFY(!QFile::exists(bare));
    }
};

ES_TEST(CommunicationLogFilesTest)
#include "communicationlogfilestest.moc"
