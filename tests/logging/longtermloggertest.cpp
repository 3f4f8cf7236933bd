/*
 * Checks LongTermLogger, which copies history points of one channel into numbered files in a
 * TKA_Long_Term_History/Ch<n> folder on the logging device. The next number is kept in a board
 * file as a QDataStream quint32; each archive file uses it and raises it by one, and
 * newOrdinalNumber reports the new value. Names take the form
 * _nNNNNN_ch<n>_utc<year>_<month>_<day>-<hh>_<mm>_<ss>, from the first point's UTC time, and files
 * copied from the history folder add "_OL". Files are written on the global thread pool, so each
 * slot waits for it before reading them.
 */
#include "historytesthelpers.h"
#include "logtesthelpers.h"
#include "testregistry.h"

#include "logging/longtermlogger.h"

#include <QSignalSpy>
#include <QTest>

using namespace HistoryTest;

namespace {
const QString kDevice = QStringLiteral("/media/usb0/TKA100/Logs/Log_n00001");
const QString kNumberFile = QStringLiteral("/opt/TKA_Long_Term_History/Newest_File_Number_Ch1");
const QString kArchive = kDevice + QStringLiteral("/TKA_Long_Term_History/Ch1/TKA_History");

// QDataStream writes the number big-endian, the form the logger reads back.
void setNewest(quint32 number)
{
    QByteArray bytes;
    QDataStream(&bytes, QIODevice::WriteOnly) << number;
    QVERIFY(EsTest::writeBoardFile(kNumberFile, bytes));
}

quint32 storedNewest()
{
    QByteArray bytes = EsTest::readBoardFile(kNumberFile);
    quint32 number = 0;
    QDataStream(&bytes, QIODevice::ReadOnly) >> number;
    return number;
}

// Needs at least one point, because the header takes its UTC range from the first and last points.
void saveWithOrdinal(const QString& boardPath, unsigned int ordinal, const QList<BasicHistoryPoint>& points)
{
    QDir().mkpath(QFileInfo(RootPath::resolve(boardPath)).absolutePath());
    HistoryFileHeader header(1, ordinal);
    header.setUtcDateTimes(points.first().dateTime, points.last().dateTime);
    QVERIFY(HistoryFile::save(RootPath::resolve(boardPath), header, points));
}
}

// The archive of full days of history on the logging device.
class LongTermLoggerTest : public QObject
{
    Q_OBJECT
private slots:
    void fullDayBecomesANumberedFile()
    {
        LogCapture quiet;
        setNewest(7);
        // The stored number 7 names this file; afterwards the store and the signal both hold 8.
        LongTermLogger logger(1, true, kDevice, true, "/opt");
        QSignalSpy numbers(&logger, &LongTermLogger::newOrdinalNumber);
        logger.recordToFile(steps(3));
        QThreadPool::globalInstance()->waitForDone();
        const HistoryFile::Contents archived = readBoard(kArchive + "_n00007_ch1_utc2024_Mar_05-12_00_00");
        QCOMPARE(archived.error, HistoryFileHeader_NoError);
        QCOMPARE(archived.header.ordinalNumber(), 7u);
        // The three points are 10 s apart, so the end time is the base time plus 20 s.
        QCOMPARE(archived.header.endDateTime(), baseTime().addSecs(20));
        QVERIFY(sameMoment(archived.points, steps(3)));
        QCOMPARE(storedNewest(), 8u);
        QCOMPARE(numbers.count(), 1);
        QCOMPARE(numbers.first().first().toUInt(), 8u);
    }

    void nothingWithoutRecordingOrDevice_data()
    {
        QTest::addColumn<bool>("device");
        QTest::addColumn<bool>("recording");
        QTest::newRow("recording off") << true << false;
        QTest::newRow("no device") << false << true;
    }
    void nothingWithoutRecordingOrDevice()
    {
        QFETCH(bool, device);
        QFETCH(bool, recording);
        LogCapture quiet;
        setNewest(7);
        // Each row gets its own device folder, so files left by one row cannot hide the result of
        // another.
        const QString otherDevice = kDevice + QTest::currentDataTag();
        LongTermLogger logger(1, device, otherDevice, recording, "/opt");
        QSignalSpy numbers(&logger, &LongTermLogger::newOrdinalNumber);
        logger.recordToFile(steps(3));
        QThreadPool::globalInstance()->waitForDone();
        QCOMPARE(numbers.count(), 0);
        QCOMPARE(storedNewest(), 7u);
        // Without a device or without recording nothing is written and the number stays at 7.
        QVERIFY(QDir(RootPath::resolve(otherDevice + "/TKA_Long_Term_History/Ch1")).isEmpty());
    }

    void startCopiesHistoryAndShortFiles()
    {
        LogCapture quiet;
        setNewest(5);
        saveWithOrdinal("/opt/History/TKA_History_Ch1", 3, steps(4));
        saveWithOrdinal("/opt/History/TKA_History_Ch1_short", 3, steps(2, 4));
        LongTermLogger logger(1, true, kDevice, true, "/opt");
        logger.copyShortHistoryFiles("/opt/History/TKA_History_Ch1");
        // The history file takes number 5 and the short file number 6; the short one starts at
        // step 4, 12:00:40.
        QVERIFY(sameMoment(readBoard(kArchive + "_n00005_ch1_utc2024_Mar_05-12_00_00_OL").points, steps(4)));
        QVERIFY(sameMoment(readBoard(kArchive + "_n00006_ch1_utc2024_Mar_05-12_00_40_OL").points, steps(2, 4)));
        QCOMPARE(logger.newestNumber(), 7u);
        QCOMPARE(storedNewest(), 7u);
    }

    void deviceChangeMovesTheArchive()
    {
        LogCapture quiet;
        LongTermLogger logger(2, false, QString(), true, "/opt");
        // setDevice() creates the Ch2 folder under the new device path.
        logger.setDevice(true, true, "/media/sd0/TKA100");
        QCOMPARE(logger.fullFolder(), QString("/media/sd0/TKA100/TKA_Long_Term_History/Ch2"));
        QVERIFY(QFileInfo(RootPath::resolve(logger.fullFolder())).isDir());
        logger.recordToFile(steps(1));
        QThreadPool::globalInstance()->waitForDone();
        // The number is 0 here because nothing set a stored number for channel 2.
        QVERIFY(LogTest::exists(logger.filePrefix() + "_n00000_ch2_utc2024_Mar_05-12_00_00"));
    }
};

ES_TEST(LongTermLoggerTest)
#include "longtermloggertest.moc"
