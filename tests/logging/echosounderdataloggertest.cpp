/*
 * Checks EchosounderDataLogger, which writes each channel's raw echo records into numbered pairs
 * of files and puts a header built from the point text and the navigation store in front of each
 * record. The header tests encode a header and compare its fields by byte offset against an
 * example header built from the same values. The logger tests start a logger on
 * /opt/Raw_Echo_Data, feed it records and read the files back with RawEchoDataFile::readEntry.
 * They cover numbering, file changes on a full file, a switch or a device change, and a write that
 * fails. RawDataThreadTest runs the junction box's ESFileLogging and sends records to the logger
 * on its thread through queued calls.
 */
#include "logging/echosounderdatalogger.h"
#include "logging/esfilelogging.h"
#include "logging/esloggingdevicecontroller.h"
#include "logtesthelpers.h"
#include "nmea/nmeadata.h"
#include "settings/esdataclass.h"
#include "settings/eshistorysetup.h"
#include "settings/esoptionssetup.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/validatedfloatproperty.h"
#include "system/systeminformation.h"
#include "testregistry.h"

#include <QtEndian>
#include <QThread>

namespace {
// Point text split on commas. Field 1 is the time 14-22-10-123, which gives 14·3600 + 22·60 + 10 =
// 51730 seconds since midnight. Field 2 gives depth 12.5, field 6 noise 45, field 12 minimum SNR
// 6.0, field 14 starting index 60 and field 16 the value 40.
const QString kPoint = "05-03-2019,14-22-10-123,12.5,10.5,14.5,20,45,30,18.5,3.5,512,1.5,6.0,2.5,60,480,40";
const QString kFolder = "/opt/Raw_Echo_Data";

ValidatedFloatProperty* number(ValidatedProperty* field)
{
    return qobject_cast<ValidatedFloatProperty*>(field);
}

ESOptionsSetup* options()
{
    return ESDataClass::instance()->getESSetup()->getSetupSetup()->getOptionsSetup();
}

// The navigation data and setting of the example record.
void setExampleNavigation()
{
    NmeaData* store = NmeaData::instance();
    number(store->getLatitude())->setValue(0.5);
    number(store->getLongitude())->setValue(0.25);
    number(store->getSpeedOverGroundKnots())->setValue(10.5);
    number(store->getROT())->setValue(1.5);
    options()->setAutoFunctions(0);
}

// Header values the example point and navigation should produce. Fields stored times ten or times
// 1000 come from the point text and from setExampleNavigation: 12.5 → 125, latitude 0.5 → 500,
// speed 10.5 → 105, rate of turn 1.5 → 15.
RawEchoDataFile::Header exampleHeader()
{
    RawEchoDataFile::Header h;
    h.secondsSinceMidnight = 51730;
    h.depthTimesTen = 125;
    h.noiseLevel = 45;
    h.startingIndex = 60;
    h.minSnr = 6;
    h.latitudeTimes1000 = 500;
    h.longitudeTimes1000 = 250;
    h.speedTimesTen = 105;
    h.rateOfTurnTimesTen = 15;
    h.autoFunctions = 50;
    return h;
}

// Copy of the example point with one comma-separated field replaced. It is used to make a single
// header field unreadable or to vary the time.
QString withField(int index, const QString& value)
{
    QStringList fields = kPoint.split(',');
    fields[index] = value;
    return fields.join(',');
}

// The header values of an entry by their offsets; the speed is signed.
QMap<int, qint64> headerValues(const QByteArray& entry)
{
    // Offsets 0, 6, 8, 10, 12, 26 and 28 are read as unsigned 16-bit, offsets 2, 14 and 18 as
    // unsigned 32-bit, and offset 22 as signed 32-bit, all little-endian. The map is sorted by
    // offset, and the header test relies on that order.
    QMap<int, qint64> values;
    const char* bytes = entry.constData();
    for (int offset : {0, 6, 8, 10, 12, 26, 28})
        values[offset] = qFromLittleEndian<quint16>(bytes + offset);
    for (int offset : {2, 14, 18})
        values[offset] = qFromLittleEndian<quint32>(bytes + offset);
    values[22] = qFromLittleEndian<qint32>(bytes + 22);
    return values;
}

// Only files count, sorted by name, so the channel 1 file of a pair sorts before channel 2 and
// lower pair numbers come first.
QStringList rawFiles(const QString& folder = kFolder)
{
    return QDir(RootPath::resolve(folder)).entryList(QDir::Files, QDir::Name);
}

// Every entry of a raw file, or a failure when one is damaged.
QList<RawEchoDataFile::Entry> readAll(const QString& boardPath)
{
    // A file that can't be opened gives an empty list. A damaged entry ends the read with a
    // warning, and the entries before it are kept.
    QList<RawEchoDataFile::Entry> entries;
    QFile file(RootPath::resolve(boardPath));
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    RawEchoDataFile::Entry entry;
    QString problem;
    RawEchoDataFile::ReadStatus status;
    while ((status = RawEchoDataFile::readEntry(&file, &entry, &problem)) == RawEchoDataFile::EntryRead)
        entries.append(entry);
    if (status == RawEchoDataFile::Damaged)
        qWarning() << "damaged" << boardPath << problem;
    return entries;
}

// Logger already switched on and given room on /opt/Raw_Echo_Data. The constructor's last argument
// sets how many seconds of recording one file holds.
struct RunningLogger
{
    explicit RunningLogger(int seconds = 1800)
        : logger(kFolder, 0, seconds)
    {
        logger.startStopLogging(true);
        logger.setDeviceInfo(true, kFolder);
    }
    EchosounderDataLogger logger;
};
} // namespace

// Raw echo data recording: record headers, numbered pairs of files, file
// changes, and the logger on its own thread in the junction box.
class EchosounderDataLoggerTest : public QObject
{
    Q_OBJECT
private slots:
    // The navigation values are set again before each test because the header test changes them in
    // the shared NmeaData store.
    void init()
    {
        QDir(RootPath::resolve("/opt")).removeRecursively();
        setExampleNavigation();
    }

    // Each row changes one input: either a field of the point text, or one of "speed", "rot",
    // "latitude" and "auto" in the navigation store or options. The offset and value give the
    // single header field that should differ from the example.
    void header_data()
    {
        QTest::addColumn<QString>("info");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("offset");
        QTest::addColumn<qint64>("value");
        // offset: of the one value that differs from the example, -1 for none.
        QTest::newRow("example") << kPoint << "" << -1 << qint64(0);
        QTest::newRow("further fields ignored") << kPoint + ",x,y" << "" << -1 << qint64(0);
        QTest::newRow("empty depth") << withField(2, "") << "" << 6 << qint64(0);
        // A time written with colons can't be read, so seconds since midnight (offset 2) becomes
        // 0.
        QTest::newRow("time not readable") << withField(1, "14:22:10") << "" << 2 << qint64(0);
        QTest::newRow("noise not a 16-bit number") << withField(6, "70000") << "" << 8 << qint64(0);
        QTest::newRow("negative snr") << withField(12, "-3.5") << "" << 12 << qint64(0);
        // Fields 0 to 13 only: the starting index at offset 10 is missing and becomes 0.
        QTest::newRow("short text") << kPoint.section(',', 0, 13) << "" << 10 << qint64(0);
        // An invalid speed is written as -20 at the signed offset 22.
        QTest::newRow("speed not valid") << kPoint << "speed" << 22 << qint64(-20);
        QTest::newRow("negative rate of turn") << kPoint << "rot" << 26 << qint64(0);
        QTest::newRow("latitude not valid") << kPoint << "latitude" << 14 << qint64(0);
        // With setAutoFunctions(1), offset 28 takes 40, the value of field 16.
        QTest::newRow("automatic functions off") << kPoint << "auto" << 28 << qint64(40);
    }

    void header()
    {
        QFETCH(QString, info);
        QFETCH(QString, change);
        QFETCH(int, offset);
        QFETCH(qint64, value);
        NmeaData* store = NmeaData::instance();
        if (change == "speed")
            store->getSpeedOverGroundKnots()->setValid(false);
        else if (change == "rot")
            number(store->getROT())->setValue(-2.5);
        else if (change == "latitude")
            store->getLatitude()->setValid(false);
        else if (change == "auto")
            options()->setAutoFunctions(1);

        // Encoding the example header fixes the expected map. The value 28 at offset 0 comes out
        // of encode itself, and the other ten values follow exampleHeader in offset order.
        QMap<int, qint64> expected = headerValues(RawEchoDataFile::encode(exampleHeader(), "abc"));
        QCOMPARE(expected.values(), (QList<qint64>{28, 51730, 125, 45, 60, 6, 500, 250, 105, 15, 50}));
        if (offset >= 0)
            expected[offset] = value;
        QCOMPARE(headerValues(RawEchoDataFile::encode(EchosounderDataLogger::headerFor(info), "abc")), expected);
    }

    void numbering_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("first");
        // After an existing pair numbered 0000041, the new pair takes 0000042, however old the
        // files named with 0000007 are.
        QTest::newRow("after the newest pair")
            << QStringList{"EchoData_ch1_n0000007_utc2019_Mar_04-10_00_00.bin",
                           "EchoData_ch1_n0000041_utc2019_Mar_05-10_00_00.bin",
                           "EchoData_ch2_n0000041_utc2019_Mar_05-10_00_00.bin"}
            << "0000042";
        QTest::newRow("empty folder") << QStringList() << "0000000";
        QTest::newRow("no raw files") << QStringList{"notes.txt"} << "0000000";
        QTest::newRow("number not readable") << QStringList{"EchoData_ch1_nabc_utcNA.bin"} << "0000000";
        // A file numbered 9999998 makes the new pair start again at 0000000.
        QTest::newRow("last number wraps") << QStringList{"EchoData_ch1_n9999998_utcNA.bin"} << "0000000";
    }

    void numbering()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, first);
        for (const QString& name : present)
            QVERIFY(EsTest::writeBoardFile(kFolder + "/" + name, ""));
        // Without a junction-box time (a known date is never forgotten, and
        // other tests need it unknown) the names carry "NA".
        RunningLogger running;
        // One record on each channel opens both files of the new pair, so exactly two files are
        // added to those already present.
        running.logger.receivedDataForLogging("one", kPoint, 1);
        running.logger.receivedDataForLogging("two", kPoint, 2);
        const QString name = "EchoData_ch%1_n" + first + "_utcNA.bin";
        QCOMPARE(readAll(kFolder + "/" + name.arg(1)).size(), 1);
        QCOMPARE(readAll(kFolder + "/" + name.arg(2)).size(), 1);
        QCOMPARE(readAll(kFolder + "/" + name.arg(2)).first().record, QByteArray("two"));
        QCOMPARE(rawFiles().size(), present.size() + 2);
    }

    void namesWithoutTime()
    {
        RunningLogger running;
        running.logger.receivedDataForLogging("one", kPoint, 1);
        QCOMPARE(rawFiles(), QStringList{"EchoData_ch1_n0000000_utcNA.bin"});
    }

    void recordsReadBack()
    {
        RunningLogger running;
        // Three records on channel 1 with times 14:22:10, 14:22:11 and 14:22:12. The last one must
        // read back as 51732 seconds. Channel 3 doesn't exist, so its record creates no file.
        const QByteArray complete(5041, '\x5a');
        for (int i = 0; i < 3; ++i)
            running.logger.receivedDataForLogging(complete, withField(1, QString("14-22-1%1-000").arg(i)), 1);
        running.logger.receivedDataForLogging(complete, kPoint, 3); // no such channel
        const QList<RawEchoDataFile::Entry> entries = readAll(kFolder + "/EchoData_ch1_n0000000_utcNA.bin");
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries.at(2).record, complete);
        QCOMPARE(entries.at(2).header.secondsSinceMidnight, 51732u);
        QCOMPARE(rawFiles().size(), 1);
    }

    // A full file starts a new pair: 1 s of recording holds 5069 bytes.
    void fullFileStartsANewPair()
    {
        // 1800 s at 5069 bytes per second gives 9124200 bytes. Each entry is the 5041-byte record
        // plus 28 header bytes.
        QCOMPARE(EchosounderDataLogger(kFolder, 0, 1800).getOneFileLength(), qint64(9124200));
        // With one second per file, a single 5069-byte entry fills a file. The channel 2 record
        // fills pair 0, so the next channel 1 record opens pair 1 and the one after opens pair 2.
        // Channel 1 never gets a file in pair 0.
        RunningLogger running(1);
        const QByteArray complete(5041, '\x5a');
        running.logger.receivedDataForLogging(complete, kPoint, 2);
        running.logger.receivedDataForLogging(complete, kPoint, 1);
        running.logger.receivedDataForLogging(complete, kPoint, 1);
        QCOMPARE(rawFiles(), (QStringList{"EchoData_ch1_n0000001_utcNA.bin", "EchoData_ch1_n0000002_utcNA.bin",
                                          "EchoData_ch2_n0000000_utcNA.bin"}));
    }

    // Turning logging off and on again starts a new pair. Records sent while off, or while the
    // device has no room, are dropped without a file.
    void switchesStartNewPairs()
    {
        RunningLogger running;
        running.logger.receivedDataForLogging("a", kPoint, 1);
        running.logger.startStopLogging(false);
        running.logger.receivedDataForLogging("dropped while off", kPoint, 1);
        running.logger.startStopLogging(true);
        running.logger.receivedDataForLogging("b", kPoint, 1);
        QCOMPARE(rawFiles(), (QStringList{"EchoData_ch1_n0000000_utcNA.bin", "EchoData_ch1_n0000001_utcNA.bin"}));

        running.logger.setDeviceInfo(false, kFolder);
        running.logger.receivedDataForLogging("dropped without room", kPoint, 1);
        QCOMPARE(rawFiles().size(), 2);

        const QString stick = "/media/usb0/Raw_Echo_Data";
        // Another device starts its own count at 0000000. Coming back to /opt continues after its
        // newest pair, so "d" goes to pair 0000002.
        running.logger.setDeviceInfo(true, stick);
        running.logger.receivedDataForLogging("c", kPoint, 1);
        QCOMPARE(rawFiles(stick), QStringList{"EchoData_ch1_n0000000_utcNA.bin"});
        // Back on the first device the numbering goes on after its newest pair.
        running.logger.setDeviceInfo(true, kFolder);
        running.logger.receivedDataForLogging("d", kPoint, 1);
        QCOMPARE(rawFiles().last(), QString("EchoData_ch1_n0000002_utcNA.bin"));
    }

    void unwritableFileLosesOneRecord()
    {
        RunningLogger running;
        running.logger.receivedDataForLogging("a", kPoint, 1);
        // The channel 1 file is swapped for a folder of the same name, so writing "lost" fails.
        // Once the folder is gone, "b" is written under the same name, and it is the only entry
        // because "a" went with the removed file.
        const QString path = running.logger.channel1File();
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path)); // a folder in the file's place
        running.logger.receivedDataForLogging("lost", kPoint, 1);
        QVERIFY(QDir().rmdir(path));
        running.logger.receivedDataForLogging("b", kPoint, 1);
        QCOMPARE(readAll(kFolder + "/EchoData_ch1_n0000000_utcNA.bin").size(), 1);
    }
};

// The file logging of the junction box runs the logger on its own thread.
class RawDataThreadTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QDir(RootPath::resolve("/opt")).removeRecursively();
        LogTest::ensureWatchdog();
    }

    // Skipped on the junction box build. On the display build, ESFileLogging must create neither a
    // raw data logger nor its thread.
    void displayHasNoRawDataLogger()
    {
        if (SystemInformation::instance().isSoftwareJB())
            QSKIP("the junction box records raw data");
        ESHistorySetup setup(nullptr, "HistorySetup");
        ESStorageDeviceController storage;
        ESFileLogging logging(&storage, &setup);
        LogTest::settleRegistrations();
        QVERIFY(!logging.rawEchoDataLogger());
        QVERIFY(!logging.rawDataThread());
    }

    // Every record sent before the file logging ends is written whole.
    void recordsSentBeforeTheEndAreWritten()
    {
        if (!SystemInformation::instance().isSoftwareJB())
            QSKIP("the display records no raw data");
        ESHistorySetup setup(nullptr, "HistorySetup");
        ESStorageDeviceController storage;
        QString folder;
        {
            ESFileLogging logging(&storage, &setup);
            LogTest::settleRegistrations();
            EchosounderDataLogger* logger = logging.rawEchoDataLogger();
            QVERIFY(logger);
            QCOMPARE(logger->thread(), logging.rawDataThread());
            QCOMPARE(logging.rawDataThread()->objectName(), QString("Raw data logging thread"));
            QVERIFY(logging.rawDataThread()->isRunning());

            ESLoggingDeviceController* controller = logging.loggingDeviceController();
            folder = controller->getCurrentRawDataPath();
            // Every call to the logger is queued, because it lives on the raw data thread. Calls
            // run on that thread in the order they are sent.
            QMetaObject::invokeMethod(logger, "startStopLogging", Qt::QueuedConnection, Q_ARG(bool, true));
            // Raw data possible; the logger takes the raw data folder, not the log folder named here.
            emit controller->deviceInfoChanged(false, true, controller->getCurrentLoggingPath());
            // 300 records of 5041 bytes alternate between channels 1 and 2, each filled with its
            // loop index as a byte value.
            for (int i = 0; i < 300; ++i)
                QMetaObject::invokeMethod(logger, "receivedDataForLogging", Qt::QueuedConnection,
                                          Q_ARG(QByteArray, QByteArray(5041, char(i))), Q_ARG(QString, kPoint),
                                          Q_ARG(int, 1 + i % 2));
        }
        // The ESFileLogging scope has ended here. All 300 queued records must already be on disk,
        // 150 per file, so tearing the logger down finishes the queued work before the thread
        // stops.
        QCOMPARE(folder, QString("/opt/Raw_Echo_Data"));
        QCOMPARE(rawFiles(folder).size(), 2);
        const QList<RawEchoDataFile::Entry> first = readAll(folder + "/" + rawFiles(folder).first());
        QCOMPARE(first.size(), 150);
        // The last channel 1 record was sent at loop index 298, the last even index.
        QCOMPARE(first.last().record, QByteArray(5041, char(298)));
        QCOMPARE(readAll(folder + "/" + rawFiles(folder).last()).size(), 150);
    }
};

ES_TEST(EchosounderDataLoggerTest)
ES_TEST(RawDataThreadTest)
#include "echosounderdataloggertest.moc"
