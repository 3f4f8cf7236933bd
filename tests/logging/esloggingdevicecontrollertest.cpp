/*
 * Checks ESLoggingDeviceController on the junction box and on the display build. On the junction
 * box, each controller start reads the ordinal file under /opt/Logging_Ordinal_Number, adds one
 * and stores it again. It names that run's log folder from the number and the junction box date,
 * and puts the raw data folder beside it. Changing device or mode and asking for a disk space
 * check make it emit deviceInfoChanged with main possible, raw possible and the log folder; a
 * status LED is driven from the device and verdict. JbDate pins the clock for the folder names,
 * and FakeSpace and mountMedia stand in for free space and media presence. The display build only
 * records the chosen device.
 */
#include "hardware/gpio.h"
#include "logging/esloggingdevicecontroller.h"
#include "logtesthelpers.h"
#include "testregistry.h"

#include <QDataStream>

namespace {
// Stores the number as QDataStream writes a qint32, to act as the count left by an earlier run.
void writeOrdinal(qint32 number)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << number;
    QVERIFY(EsTest::writeBoardFile("/opt/Logging_Ordinal_Number/Current_Ordinal_Number", bytes));
}

// Waits for the answers of the checks queued so far.
void settle(ESLoggingDeviceController& controller, QSignalSpy& info, int answers)
{
    QTRY_VERIFY_WITH_TIMEOUT(info.size() >= answers, 5000);
    Q_UNUSED(controller);
}

struct JbDate
{
    // Pins the system clock and sets the junction box date, valid or not. The destructor marks the
    // date invalid and releases the clock, so the next test starts without a known date.
    explicit JbDate(bool valid)
    {
        ApplicationDateTime::setSystemClock(&LogTest::pinnedSystemNow);
        ApplicationDateTime::setCurrentDateTimeUtc(LogTest::pinnedNow(), valid);
    }
    ~JbDate()
    {
        ApplicationDateTime::setCurrentDateTimeUtc(LogTest::pinnedNow(), false);
        ApplicationDateTime::setSystemClock(nullptr);
    }
};
} // namespace

// The junction box's logging device: the numbered log folder of each run,
// device switches and the verdict of the disk space checker.
class EsLoggingDeviceControllerJbTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QDir(RootPath::resolve("/opt")).removeRecursively();
        QDir(RootPath::resolve("/media")).removeRecursively();
    }

    // The stored number plus one names the folder, as in 12 → n00013 and 41 → n00042. The file is
    // then rewritten with that new number. A number above five digits simply widens the name
    // (123455 → n123456). Without a file, the count starts at 1. Without a valid date, the name
    // ends in utcNA.
    void ordinalNumberPerStart_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("dateValid");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QByteArray>("file");
        // First: once a date is known the clock never forgets it.
        QTest::newRow("no date yet") << 12 << false << "/opt/Logs/Log_n00013_utcNA" << QByteArray::fromHex("0000000d");
        QTest::newRow("41") << 41 << true << "/opt/Logs/Log_n00042_utc2024_Mar_05-14_02_07"
                            << QByteArray::fromHex("0000002a");
        QTest::newRow("six digits") << 123455 << true << "/opt/Logs/Log_n123456_utc2024_Mar_05-14_02_07"
                                    << QByteArray::fromHex("0001e240");
        QTest::newRow("no file") << -1 << true << "/opt/Logs/Log_n00001_utc2024_Mar_05-14_02_07"
                                 << QByteArray::fromHex("00000001");
    }

    void ordinalNumberPerStart()
    {
        QFETCH(int, stored);
        QFETCH(bool, dateValid);
        QFETCH(QString, folder);
        QFETCH(QByteArray, file);
        JbDate date(dateValid);
        if (stored >= 0)
            writeOrdinal(stored);
        ESStorageDeviceController storage;
        ESLoggingDeviceController controller(&storage, LogToDevice_Internal, LoggingMode_Loop);
        QCOMPARE(controller.getCurrentLoggingPath(), folder);
        QCOMPARE(EsTest::readBoardFile("/opt/Logging_Ordinal_Number/Current_Ordinal_Number"), file);
        QCOMPARE(controller.getCurrentRawDataPath(), QString("/opt/Raw_Echo_Data"));
    }

    // A file that holds no folder number is kept aside and the count starts
    // again, so that no log folder gets a random number and saves succeed.
    void damagedOrdinalFile_data()
    {
        // Each row leaves content that is not a valid count: wrong values, the wrong length, no
        // bytes at all, or a folder in the file's place.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("folderInPlace");
        QTest::newRow("random number") << QByteArray::fromHex("6abcf179") << false;
        QTest::newRow("negative") << QByteArray::fromHex("ffffff00") << false;
        QTest::newRow("cut short") << QByteArray::fromHex("000000") << false;
        QTest::newRow("too long") << QByteArray::fromHex("0000000d00") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("a folder in its place") << QByteArray() << true;
    }
    void damagedOrdinalFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, folderInPlace);
        // With a date: the clock keeps a date once known, so "no date" would
        // depend on which test ran first.
        JbDate date(true);
        const QString file = "/opt/Logging_Ordinal_Number/Current_Ordinal_Number";
        if (folderInPlace)
            QVERIFY(QDir().mkpath(RootPath::resolve(file)));
        else
            QVERIFY(EsTest::writeBoardFile(file, content));
        ESStorageDeviceController storage;
        ESLoggingDeviceController controller(&storage, LogToDevice_Internal, LoggingMode_Loop);
        // Whatever was damaged, the folder gets number 1 and the file is rewritten with 1. Exactly
        // one damaged copy, file or folder, must be kept under a name starting
        // Current_Ordinal_Number.damaged-.
        QCOMPARE(controller.getCurrentLoggingPath(), QString("/opt/Logs/Log_n00001_utc2024_Mar_05-14_02_07"));
        QCOMPARE(EsTest::readBoardFile(file), QByteArray::fromHex("00000001"));
        const QStringList aside = QDir(RootPath::resolve("/opt/Logging_Ordinal_Number"))
                                      .entryList({"Current_Ordinal_Number.damaged-*"}, QDir::Files | QDir::Dirs);
        QCOMPARE(aside.size(), 1);
    }

    // The arguments are main possible, raw possible and the current log folder. With 2 GB free,
    // both are possible.
    void verdictReachesTheLoggers()
    {
        LogTest::FakeSpace space;
        space.m_free.insert("/", 2000000000);
        ESStorageDeviceController storage;
        ESLoggingDeviceController controller(&storage, LogToDevice_Internal, LoggingMode_Loop);
        QSignalSpy info(&controller, &ESLoggingDeviceController::deviceInfoChanged);
        controller.checkDiskSpaceAvailability();
        settle(controller, info, 2); // the start's recheck, then the full pass
        QCOMPARE(info.last().at(0).toBool(), true);
        QCOMPARE(info.last().at(1).toBool(), true);
        QCOMPARE(info.last().at(2).toString(), controller.getCurrentLoggingPath());
        QVERIFY(controller.isMainLoggingPossible());
    }

    // The stick has 60 MB free. Switching keeps the run's ordinal, so the stick's log folder gets
    // the same number 1 as the internal one. The raw data folder moves to the stick's TKA100_99999
    // folder, and free space is asked for /media/usb0.
    void switchToTheStickMovesBothPaths()
    {
        LogTest::FakeSpace space;
        space.m_free.insert("/", 2000000000);
        space.m_free.insert("/media/usb0", 60000000);
        ESStorageDeviceController storage;
        LogTest::mountMedia(storage, true, false);
        ESLoggingDeviceController controller(&storage, LogToDevice_Internal, LoggingMode_Loop);
        const int ordinal = controller.ordinalNumber();
        QSignalSpy info(&controller, &ESLoggingDeviceController::deviceInfoChanged);
        controller.setLoggingDevice(LogToDevice_USB);
        settle(controller, info, 2);
        QCOMPARE(controller.ordinalNumber(), ordinal);
        QVERIFY(info.last().at(2).toString().startsWith("/media/usb0/korvane/TKA100_99999/Logs/Log_n00001"));
        QCOMPARE(controller.getCurrentRawDataPath(), QString("/media/usb0/korvane/TKA100_99999/Raw_Echo_Data"));
        QVERIFY(space.m_asked.contains("/media/usb0"));
        QVERIFY(info.last().at(0).toBool());
    }

    // Removing the stick while logging to it must end with both flags false, without an explicit
    // disk space check.
    void pulledStickStopsAllLogging()
    {
        LogTest::FakeSpace space;
        space.m_free.insert("/media/usb0", 2000000000);
        ESStorageDeviceController storage;
        LogTest::mountMedia(storage, true, false);
        ESLoggingDeviceController controller(&storage, LogToDevice_USB, LoggingMode_Loop);
        QSignalSpy info(&controller, &ESLoggingDeviceController::deviceInfoChanged);
        controller.checkDiskSpaceAvailability();
        settle(controller, info, 2);
        QVERIFY(info.last().at(0).toBool());
        LogTest::mountMedia(storage, false, false); // the presence change checks at once
        QTRY_VERIFY_WITH_TIMEOUT(!info.last().at(0).toBool() && !info.last().at(1).toBool(), 5000);
    }

    // Setting the current mode again must emit nothing within 100 ms. A real change triggers one
    // more check.
    void sameModeAsksNothing()
    {
        LogTest::FakeSpace space;
        space.m_free.insert("/", 2000000000);
        ESStorageDeviceController storage;
        ESLoggingDeviceController controller(&storage, LogToDevice_Internal, LoggingMode_Loop);
        QSignalSpy info(&controller, &ESLoggingDeviceController::deviceInfoChanged);
        settle(controller, info, 1);
        controller.setLoggingMode(LoggingMode_Loop);
        QTest::qWait(100);
        QCOMPARE(info.size(), 1);
        controller.setLoggingMode(LoggingMode_Stop);
        settle(controller, info, 2);
        QCOMPARE(controller.loggingMode(), LoggingMode_Stop);
    }

    // No mount reports space, so main logging is refused. On internal storage the LED is still
    // lit. After switching to the stick, the LED must change state and change back within 2 s
    // each.
    void statusLed()
    {
        LogTest::FakeSpace space; // nothing ready: no room anywhere
        ESStorageDeviceController storage;
        LogTest::mountMedia(storage, true, false);
        GPIO led("LoggingLed", "77", 0);
        ESLoggingDeviceController controller(&storage, LogToDevice_Internal, LoggingMode_Loop);
        controller.setStatusLed(&led);
        QSignalSpy info(&controller, &ESLoggingDeviceController::deviceInfoChanged);
        controller.checkDiskSpaceAvailability();
        settle(controller, info, 2);
        QVERIFY(!info.last().at(0).toBool());
        QVERIFY(led.getState()); // internal storage: lit whatever the disk state
        controller.setLoggingDevice(LogToDevice_USB);
        settle(controller, info, 3);
        const bool before = led.getState();
        QTRY_VERIFY_WITH_TIMEOUT(led.getState() != before, 2000);
        QTRY_VERIFY_WITH_TIMEOUT(led.getState() == before, 2000);
    }
};

// The display build only keeps the device.
class EsLoggingDeviceControllerDisplayTest : public QObject
{
    Q_OBJECT
private slots:
    // On the display build, changing device emits nothing, leaves the ordinal at 0 and writes no
    // ordinal file. Only the stored device changes.
    void displayBuildStoresTheDeviceOnly()
    {
        ESStorageDeviceController storage;
        ESLoggingDeviceController controller(&storage, LogToDevice_Internal, LoggingMode_Loop);
        QSignalSpy info(&controller, &ESLoggingDeviceController::deviceInfoChanged);
        controller.setLoggingDevice(LogToDevice_SD);
        QTest::qWait(100);
        QCOMPARE(info.size(), 0);
        QCOMPARE(controller.ordinalNumber(), 0);
        QCOMPARE(controller.loggingDevice(), LogToDevice_SD);
        QVERIFY(!LogTest::exists("/opt/Logging_Ordinal_Number/Current_Ordinal_Number"));
    }
};

ES_TEST_JUNCTIONBOX(EsLoggingDeviceControllerJbTest)
ES_TEST_DISPLAY(EsLoggingDeviceControllerDisplayTest)
#include "esloggingdevicecontrollertest.moc"
