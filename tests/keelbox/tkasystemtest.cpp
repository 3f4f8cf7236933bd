/*
 * Tests TkaSystem against the shared junction box settings, which are reached through helpers such
 * as transducer(n), options() and testScreen(). Some tests call its change handlers directly on a
 * bare TkaSystem; there, transducer numbers are 1-based while transducer(n) is 0-based. Other
 * tests start the whole system with StartedSystem and drive it through signals of its data sender,
 * loggers, printing controller and alerts, then check the settings, spies and files that result.
 * Settings are reset to defaults around each test, and a watchdog installed by other tests steps
 * aside for the duration.
 */
#include "junctionboxsettings.h"
#include "privatenetwork.h"
#include "ptypair.h"
#include "recordingcommandrunner.h"
#include "startedsystem.h"
#include "testregistry.h"

#include "logging/echosounderdatalogger.h"
#include "logging/esfilelogging.h"
#include "logging/historyloggercontainer.h"
#include "settings/serializableclass.h"
#include "logging/basichistorypoint.h"
#include "logging/historylogger.h"
#include "settings/esdataclass.h"
#include "settings/markclass.h"
#include "logging/rawechodatafile.h"
#include "net/binarytransmissioncontroller.h"
#include "nmea/nmeadata.h"
#include "nmea/vevidptdata.h"
#include "nmea/signalemitter.h"
#include "processing/es_datasender.h"
#include "settings/applicationdatetime.h"
#include "settings/depthvalues.h"
#include "settings/validatedproperty.h"
#include "settings/watchdogsingletonwrapper.h"
#include "settings/eshistorysetup.h"
#include "settings/eskx40setup.h"
#include "echogram/multiplees_transducersbuffer.h"
#include "settings/validatedfloatproperty.h"
#include "settings/esothersettings.h"
#include "echogram/pdfprintingcontroller_tka100.h"
#include "echogram/printableechogramwidgetcontainer.h"
#include "system/rootpath.h"
#include "alerts/junctionboxsystemalerts.h"
#include "system/tkasystem.h"
#include "system/udp61162450controller.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSemaphore>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QFileInfo>
#include <QTest>

#include <memory>

using HardwareTest::captureLog;
using namespace JunctionBoxSettings;

namespace {

// Shortcut to the KX40 part of the shared setup, which holds the standby mode and the logging
// space texts checked below.
ESKX40Setup* kx40()
{
    return setup()->getKX40Setup();
}


} // namespace

class TkaSystemTest : public QObject
{
    Q_OBJECT

private slots:
    // The whole system opens its multicast sockets.
    void initTestCase()
    {
        ES_REQUIRE_PRIVATE_NETWORK(EsTest::enterPrivateNetwork());
    }

    // The system installs its own watchdog; one that other tests of this
    // program installed steps aside meanwhile.
    void init()
    {
        // Settings are shared across tests, so each test starts from defaults and leaves defaults
        // behind in cleanup.
        resetToDefaults();
        m_watchdog.stepAside();
    }
    void cleanup()
    {
        // Brings the other watchdog back before the defaults are reset again.
        m_watchdog.comeBack();
        resetToDefaults();
    }

    void outputPower_data()
    {
        QTest::addColumn<int>("percentage");
        QTest::addColumn<QString>("hardware");
        QTest::addColumn<int>("expected");
        // At 100 % both hardware versions expect 40000, not the 1500 passed as the power at 100 %.
        QTest::newRow("full power old") << 100 << "HPX100A" << 40000;
        QTest::newRow("full power new") << 100 << "HPX300A" << 40000;
        // Half of 1500 is 750 on old hardware; the HPX300A rows expect 1.5 times that, 1125,
        // whatever the case of the name.
        QTest::newRow("half old") << 50 << "HPX100A" << 750;
        QTest::newRow("half new") << 50 << "HPX300A" << 1125;
        QTest::newRow("half new, other case") << 50 << "hpx300a" << 1125;
        // A version never received is the safe side: old hardware.
        QTest::newRow("half unknown") << 50 << "Unknown" << 750;
        // 1500 × 99 / 100 = 1485.
        QTest::newRow("99 old") << 99 << "HPX100A" << 1485;
    }
    void outputPower()
    {
        QFETCH(int, percentage);
        QFETCH(QString, hardware);
        QFETCH(int, expected);
        int power = 0;
        // The call runs inside captureLog, whose returned lines are not checked here.
        captureLog([&] { power = TkaSystem::outputPowerFor(percentage, 1500, hardware); });
        QCOMPARE(power, expected);
    }

    void powerAboveMaximumIsPulledDownAndMarked()
    {
        TkaSystem system;
        // With 1500 at 100 % on old hardware, the expected output power at the 60 % maximum is
        // 1500 × 60 / 100 = 900.
        options()->setPowerAt100Percent(1500);
        options()->setTranscieverHardwareVersion(QStringLiteral("HPX100A"));
        transducer(0)->setMaxPowerPercentage(60);
        // This change happens before the spy exists, so any marks it produces are not counted.
        transducer(0)->setPowerPercentage(30);
        QSignalSpy marks(SerializableClass::emitter(), &SignalEmitter::signalMarkString);
        transducer(0)->setPowerPercentage(80);
        // Handler number 1 is transducer(0). 80 is above the maximum of 60, so the percentage is
        // expected to drop to 60 and a mark to be emitted.
        captureLog([&] { system.transducerPowerPercentageChanged(80, 1); });
        QCOMPARE(transducer(0)->getPowerPercentage(), 60);
        QCOMPARE(transducer(0)->getSensorOutputPower(), 900);
        QVERIFY(!marks.isEmpty());
    }

    void tvgRangeAndBlanking()
    {
        TkaSystem system;
        options()->setTvgAt100Percent(20.0);
        system.transducerTvgPercentageChanged(65, 1);
        // 65 % of the 20 set at 100 % gives 13.
        QCOMPARE(transducer(0)->getTvgValue(), 13.0);

        // 100 m over 2500 samples is 4 cm per sample; 150 cm of blanking is 37 samples.
        options()->setScalesDepth(0);
        transducer(0)->setSensorSampleNumber(2500);
        transducer(0)->setBlankingDistanceInCm(150);
        system.transducerRangeChanged(4, 1);
        system.updateSensorStartingPosition(1);
        QCOMPARE(transducer(0)->getSensorSamplingResolution(), 4);
        // 150 / 4 = 37.5, which is expected as 37.
        QCOMPARE(transducer(0)->getSensorStartingPosition(), 37);

        // At 1 cm per sample the blanking may be at most 700 samples.
        transducer(0)->setBlankingDistanceInCm(800);
        // Only the validator follows the new resolution, yet the stored 800 cm is expected to be
        // clamped to 700, while 500 below the limit stays.
        system.transducerSamplingResolutionChanged_ChangeValidatorOnly(1, 1);
        QCOMPARE(transducer(0)->getBlankingDistanceInCm(), 700);
        transducer(0)->setBlankingDistanceInCm(500);
        system.transducerSamplingResolutionChanged_ChangeValidatorOnly(1, 1);
        QCOMPARE(transducer(0)->getBlankingDistanceInCm(), 500);
    }

    void partNumberDefaults_data()
    {
        QTest::addColumn<int>("partNumber");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("maxRange");
        QTest::addColumn<int>("blanking");
        // Each row gives a part number with the frequencies, maximum range and blanking it is
        // expected to set; an unknown number falls back to frequencies 0, maximum range 7 and 100
        // cm.
        QTest::newRow("200 kHz model") << 0 << 0 << 0 << 2 << 100;
        QTest::newRow("50 kHz model") << 3 << 1 << 1 << 3 << 150;
        QTest::newRow("dual frequency") << 5 << 1 << 0 << 3 << 100;
        QTest::newRow("unknown model") << 42 << 0 << 0 << 7 << 100;
    }
    void partNumberDefaults()
    {
        QFETCH(int, partNumber);
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(int, maxRange);
        QFETCH(int, blanking);
        StartedSystem constructed;
        TkaSystem& system = *constructed.system;
        // Set to 40 first, so the reset to 100 caused by the part number change can be seen.
        transducer(1)->setMaxPowerPercentage(40);
        // Transducer 2 is transducer(1).
        system.transducerPartNoChanged(partNumber, 2);
        QCOMPARE(transducer(1)->getSensorFrequencyLow(), low);
        QCOMPARE(transducer(1)->getSensorFrequencyHigh(), high);
        QCOMPARE(transducer(1)->getMaxRange(), maxRange);
        QCOMPARE(transducer(1)->getMaxPowerPercentage(), 100);
        QCOMPARE(transducer(1)->getBlankingDistanceInCm(), blanking);
    }

    // The start-up replay of the stored settings must not reset the limits
    // an installer set for the transducer.
    void startUpKeepsInstallerLimits()
    {
        // Part 3 alone would give maximum range 3 and power 100, as the part number rows show; the
        // installer's 40 and 1 must survive start-up.
        transducer(0)->setPartNumber(3);
        transducer(0)->setMaxPowerPercentage(40);
        transducer(0)->setMaxRange(1);
        StartedSystem constructed;
        QCOMPARE(transducer(0)->getMaxPowerPercentage(), 40);
        QCOMPARE(transducer(0)->getMaxRange(), 1);
    }

    void frequencyAndRangeClamps()
    {
        TkaSystem system;
        transducer(0)->setPartNumber(5);
        // The dual frequency part expects 100 cm of blanking at frequency 0 and 150 at frequency
        // 1; for part 0, frequency 0 leaves the 150 in place.
        system.transducerFrequencyChanged(0, 1);
        QCOMPARE(transducer(0)->getBlankingDistanceInCm(), 100);
        system.transducerFrequencyChanged(1, 1);
        QCOMPARE(transducer(0)->getBlankingDistanceInCm(), 150);
        transducer(0)->setPartNumber(0);
        system.transducerFrequencyChanged(0, 1);
        QCOMPARE(transducer(0)->getBlankingDistanceInCm(), 150);

        transducer(0)->setRange(22);
        // Maximum range 2 caps range index 22 at 12; raising the maximum to 7 afterwards leaves
        // 12.
        system.transducerMaxRangeChanged(2, 1);
        QCOMPARE(transducer(0)->getRange(), 12);
        system.transducerMaxRangeChanged(7, 1);
        QCOMPARE(transducer(0)->getRange(), 12);
    }

    void switchingRangesStayOrderedAndInTheList()
    {
        TkaSystem system;
        // In each case the test expects the deep switching range to end one above the shallow one:
        // 5 and 6, then 11 and 12, then 0 and 1.
        options()->setSwitchToShallowWaterTransAtRange(5);
        options()->setSwitchToDeepWaterTransAtRange(4);
        system.deepWaterRangeChanged(4);
        QCOMPARE(options()->getSwitchToDeepWaterTransAtRange(), 6);
        options()->setSwitchToShallowWaterTransAtRange(12);
        system.deepWaterRangeChanged(6);
        QCOMPARE(options()->getSwitchToDeepWaterTransAtRange(), 12);
        QCOMPARE(options()->getSwitchToShallowWaterTransAtRange(), 11);
        options()->setSwitchToDeepWaterTransAtRange(0);
        system.shallowWaterRangeChanged(11);
        QCOMPARE(options()->getSwitchToShallowWaterTransAtRange(), 0);
        QCOMPARE(options()->getSwitchToDeepWaterTransAtRange(), 1);
    }

    void epvCommands_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("gain1");
        QTest::addColumn<int>("gain2");
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("expectedGain1");
        QTest::addColumn<int>("expectedGain2");
        QTest::addColumn<int>("expectedRange");
        QTest::addColumn<int>("maxRange");
        // Gain runs from 0 to 11 and wraps, with value 0 lowering it and 1 raising it. Pages 0 and
        // 2 act on transducer 1 and page 1 on transducer 2, which goes from 5 to 6.
        QTest::newRow("gain down wraps") << 2003 << "0" << 0 << 0 << 5 << 3 << 11 << 5 << 3 << 3;
        QTest::newRow("gain up wraps") << 2003 << "1" << 2 << 11 << 5 << 3 << 0 << 5 << 3 << 3;
        QTest::newRow("page B is transducer 2") << 2003 << "1" << 1 << 4 << 5 << 3 << 4 << 6 << 3 << 3;
        // The range command changes both transducers, wrapping between 0 and 22 when the maximum
        // range is 3.
        QTest::newRow("range up wraps") << 2004 << "1" << 0 << 4 << 5 << 22 << 4 << 5 << 0 << 3;
        QTest::newRow("range down wraps") << 2004 << "0" << 0 << 4 << 5 << 0 << 4 << 5 << 22 << 3;
        // 500 m transducer: range index 12 is its highest.
        QTest::newRow("range up wraps at the maximum range") << 2004 << "1" << 0 << 4 << 5 << 12 << 4 << 5 << 0 << 2;
        QTest::newRow("range down wraps to the maximum range") << 2004 << "0" << 0 << 4 << 5 << 0 << 4 << 5 << 12 << 2;
        // Down from 15, above the maximum's 12, is expected to land on 11.
        QTest::newRow("range down from above the maximum") << 2004 << "0" << 0 << 4 << 5 << 15 << 4 << 5 << 11 << 2;
        // An unknown command changes nothing.
        QTest::newRow("unknown command") << 2010 << "1" << 0 << 4 << 5 << 3 << 4 << 5 << 3 << 3;
    }
    void epvCommands()
    {
        QFETCH(int, command);
        QFETCH(QString, value);
        QFETCH(int, page);
        QFETCH(int, gain1);
        QFETCH(int, gain2);
        QFETCH(int, range);
        QFETCH(int, maxRange);
        TkaSystem system;
        transducer(0)->setMaxRange(maxRange);
        transducer(1)->setMaxRange(maxRange);
        testScreen()->setActivePageOnScreen(page);
        transducer(0)->setCombinedGain(gain1);
        transducer(1)->setCombinedGain(gain2);
        transducer(0)->setRange(range);
        transducer(1)->setRange(range);
        system.epvCommandReceived(command, value);
        // QTEST reads the expected value from the named data column.
        QTEST(transducer(0)->getCombinedGain(), "expectedGain1");
        QTEST(transducer(1)->getCombinedGain(), "expectedGain2");
        QTEST(transducer(0)->getRange(), "expectedRange");
        QTEST(transducer(1)->getRange(), "expectedRange");
    }

    void epvScreenCommands()
    {
        TkaSystem system;
        system.epvCommandReceived(2007, QStringLiteral("0"));
        // Command 2007 with 0 asks for page 1; text that is not a number gives -1.
        QCOMPARE(testScreen()->getChangePageOnScreen(), 1);
        system.epvCommandReceived(2007, QStringLiteral("x"));
        QCOMPARE(testScreen()->getChangePageOnScreen(), -1);
        options()->setAutoFunctions(1);
        // Command 2006 turns automatic functions off, and value 7 leaves them off as well.
        system.epvCommandReceived(2006, QStringLiteral("1"));
        QCOMPARE(options()->getAutoFunctions(), 0);
        system.epvCommandReceived(2006, QStringLiteral("7"));
        QCOMPARE(options()->getAutoFunctions(), 0);
    }

    void transceiverReports()
    {
        TkaSystem system;
        QString version = QStringLiteral("010203");
        // 010203 becomes 1.2.3; the five-digit text and 110203 are left as they are and logged as
        // unexpected.
        TkaSystem::adjustTKA100FirmwareVersionFormat(version);
        QCOMPARE(version, QStringLiteral("1.2.3"));
        for (const QString& unchanged : {QStringLiteral("01020"), QStringLiteral("110203")}) {
            QString text = unchanged;
            const QStringList log = captureLog([&] { TkaSystem::adjustTKA100FirmwareVersionFormat(text); });
            QCOMPARE(text, unchanged);
            QVERIFY(log.join(QLatin1Char('\n')).contains(QLatin1String("Unexpected format of sensor firmware version")));
        }
        // A 0 hardware or protocol version is stored as Unknown, while the firmware text is
        // reformatted.
        captureLog([&] { system.statusOfTranscieverReceived("0", "010203", "0"); });
        QCOMPARE(options()->getTranscieverHardwareVersion(), QStringLiteral("Unknown"));
        QCOMPARE(options()->getTranscieverFirmwareVersion(), QStringLiteral("1.2.3"));
        QCOMPARE(options()->getTranscieverCommunicationProtocolVersion(), QStringLiteral("Unknown"));

        // Part 1 arrives first, so part 0 shows as xxxxx until it comes.
        system.transceiverSerialNumberRecieved(1, QStringLiteral("B"));
        QCOMPARE(options()->getTransceiverSerialNumber(), QStringLiteral("xxxxx-B"));
        system.transceiverSerialNumberRecieved(0, QStringLiteral("A"));
        QCOMPARE(options()->getTransceiverSerialNumber(), QStringLiteral("A-B"));
    }

    // A fresh unit has no reboot or reset on record: the hours are unknown,
    // not counted from the factory date.
    void rebootHoursUnknownUntilRecorded()
    {
        TkaSystem system;
        // Without a recorded reboot or reset, both hour counts are -1.
        system.updateTranceiverRebootInfo();
        QCOMPARE(testScreen()->getHoursSinceTransceiverReboot(), -1.0);
        QCOMPARE(testScreen()->getHoursSinceCounterReset(), -1.0);
        const QDateTime twoHoursAgo = ApplicationDateTime::currentDateTime_LocPreffered().addSecs(-2 * 3600);
        // The stored text has minute resolution and can lose up to one minute, about 0.017 h,
        // which is inside the 0.05 h allowed.
        testScreen()->setTransceiverRebootDateTime(twoHoursAgo.toString(QStringLiteral("dd-MM-yyyy-hh-mm")));
        system.updateTranceiverRebootInfo();
        QVERIFY(qAbs(testScreen()->getHoursSinceTransceiverReboot() - 2.0) < 0.05);
    }

    void loggingDaysLeft()
    {
        TkaSystem system;
        QMap<enum_LogToDevice, qint64> hours;
        // -1 hours is shown as N/A, 47 hours as 1 whole day, and SD, absent from the map, as 0
        // days.
        hours.insert(LogToDevice_Internal, -1);
        hours.insert(LogToDevice_USB, 47);
        system.updateLoggingDevicesMemoryInfo(hours);
        QCOMPARE(kx40()->getInternalLoggingSpace(), QStringLiteral("N/A"));
        QCOMPARE(kx40()->getUsbLoggingSpace(), QStringLiteral("1 days"));
        QCOMPARE(kx40()->getSdLoggingSpace(), QStringLiteral("0 days"));
    }

    void standbyRemembersPinging()
    {
        testScreen()->setCh1PingingOn(0);
        testScreen()->setCh2PingingOn(1);
        // Ch1 off and ch2 on in normal mode before start-up, so the started system begins from
        // these values.
        kx40()->setSystemInNormalOrStandbyMode(0);
        StartedSystem constructed;
        TkaSystem& system = *constructed.system;

        // Entering standby is expected to show ch1 pinging as on and to remember 0 and 1 as the
        // state before standby.
        kx40()->setSystemInNormalOrStandbyMode(1);
        QCOMPARE(testScreen()->getCh1PingingOn(), 1);
        QCOMPARE(testScreen()->getCh1PingingOnBeforeStandby(), 0);
        QCOMPARE(testScreen()->getCh2PingingOnBeforeStandby(), 1);
        // A repeated standby keeps what was remembered.
        kx40()->setSystemInNormalOrStandbyMode(1);
        QCOMPARE(testScreen()->getCh1PingingOnBeforeStandby(), 0);

        // Normal mode set twice restores the remembered 0 and 1 and keeps them.
        kx40()->setSystemInNormalOrStandbyMode(0);
        kx40()->setSystemInNormalOrStandbyMode(0);
        QCOMPARE(testScreen()->getCh1PingingOn(), 0);
        QCOMPARE(testScreen()->getCh2PingingOn(), 1);

        // One image connection however often normal mode is set.
        QSignalSpy images(system.udpController()->binaryTransmissionController(),
                          &BinaryTransmissionController::sendDatagrams);
        // In normal mode an echo buffer of channel 1 leads to image datagrams; in standby the same
        // emit sends none.
        emit system.dataSender()->sendingEchoBufferData(QByteArray(600, 'x'), QStringLiteral("DataType=Ech,"), 1);
        const int once = images.count();
        QVERIFY(once > 0);
        images.clear();
        kx40()->setSystemInNormalOrStandbyMode(1);
        emit system.dataSender()->sendingEchoBufferData(QByteArray(600, 'x'), QStringLiteral("DataType=Ech,"), 1);
        QCOMPARE(images.count(), 0);
    }

    // The system hands the data sender's depths to the publishing point, and
    // a bottom lost between two seconds takes the published depth at once.
    void lostBottomLeavesThePublishedDepth()
    {
        StartedSystem constructed;
        ES_dataSender* sender = constructed.system->dataSender();
        const ValidatedProperty* published = NmeaData::instance()->getDepthBlwTransducerMeters();
        const ValidatedProperty* proprietary = NmeaData::instance()->getVeviDtpObject()->getDepthBlwTransducerMeters();
        // No event runs in between: the data sender's own second cannot come.
        emit sender->calculatedDepths(DepthValues(12.3f, 11.8f, 13.8f, true, 7), 0);
        QVERIFY(published->isValid());
        QVERIFY(proprietary->isValid());
        emit sender->depthLost(0);
        QVERIFY(!published->isValid());
        QVERIFY(!proprietary->isValid());
    }

    void historyAndStartHooks()
    {
        // Single ping and depth simulation are set before start-up so the test can show that
        // starting clears them.
        testScreen()->setCh1SinglePing(1);
        diagnostics()->setSimulateDepth(1);
        transducer(0)->setUserSetBlankingDistance(230);
        StartedSystem constructed;
        TkaSystem& system = *constructed.system;
        QCOMPARE(testScreen()->getCh1SinglePing(), 0);
        QCOMPARE(diagnostics()->getSimulateDepth(), 0);
        // The stored user blanking is restored, and later changes are stored.
        QCOMPARE(transducer(0)->getBlankingDistanceInCm(), 230);
        transducer(0)->setBlankingDistanceInCm(180);
        QCOMPARE(transducer(0)->getUserSetBlankingDistance(), 180);

        ESHistorySetup* history = setup()->getHistorySetup();
        const int before = history->getNewFileReadyCounterCh2();
        // File index 1 raises channel 2's counter.
        emit system.historyLoggerContainer()->fileReadyForDownload(1);
        QCOMPARE(history->getNewFileReadyCounterCh2(), before + 1);
    }

    // The raw data thread writes the record; the header's navigation is read
    // on the main thread, as it was when the column came.
    void rawRecordsCarryTheNavigationOfTheirColumn()
    {
        StartedSystem started;
        EchosounderDataLogger* logger = started.system->fileLogging()->rawEchoDataLogger();
        QVERIFY(logger);
        auto* latitude = qobject_cast<ValidatedFloatProperty*>(NmeaData::instance()->getLatitude());
        QVERIFY(latitude);
        // The path is relative to the root path and is resolved with RootPath when the file is
        // looked for.
        const QString folder = "/opt/Raw_Echo_Data_navigation";
        // The logger's thread waits at the gate; what follows is queued behind it in this order.
        QSemaphore gate;
        // Blocks the logger's thread until release, so the calls below queue behind it in order.
        QMetaObject::invokeMethod(logger, [&gate] { gate.acquire(); }, Qt::QueuedConnection);
        QMetaObject::invokeMethod(logger, "startStopLogging", Qt::QueuedConnection, Q_ARG(bool, true));
        QMetaObject::invokeMethod(logger, "setDeviceInfo", Qt::QueuedConnection, Q_ARG(bool, true),
                                  Q_ARG(QString, folder));
        // The latitude is 0.5 when the column is sent and 0.75 by the time the thread writes; the
        // header's 500 = 0.5 × 1000 shows the earlier value was taken.
        latitude->setValue(0.5);
        emit ESDataClass::instance()->getChannels_data()->sendDataToLogger(
            "column", "05-03-2019,14-22-10-123,12.5,10.5,14.5,20,45,30,18.5,3.5,512,1.5,6.0,2.5,60,480,40", 1);
        latitude->setValue(0.75);
        gate.release();
        RawEchoDataFile::Entry entry;
        // Retries for up to 10 s until a channel 1 raw file exists and its first entry reads.
        QTRY_VERIFY_WITH_TIMEOUT(readFirstRecord(RootPath::resolve(folder), &entry), 10000);
        QCOMPARE(entry.record, QByteArray("column"));
        QCOMPARE(entry.header.latitudeTimes1000, 500u);
    }

    // What does not reach its place is told to the display: a named setup
    // set without a storage device, and an echogram the printer cannot take.
    void failuresAreReportedToTheDisplay()
    {
        StartedSystem constructed;
        TkaSystem& system = *constructed.system;
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        // Collects, in order, the values after '=' of emitted strings that carry a FailureReport
        // setting.
        const auto reported = [&sent] {
            QStringList values;
            for (const QList<QVariant>& text : sent)
                // The junction box stamps its single values: "FailureReport(t)=n".
                if (text.at(0).toString().contains(QRegularExpression(QStringLiteral(",FailureReport(\\(\\d+\\))?="))))
                    values << text.at(0).toString().section(QLatin1Char('='), -1);
            return values;
        };
        // Saving and then restoring a named setup with no storage device are expected to report 1
        // and 2.
        options()->setSetupSave(QStringLiteral("Harbour"));
        QTRY_COMPARE(reported(), QStringList({"1"}));
        options()->setSetupRestore(QStringLiteral("Harbour"));
        QTRY_COMPARE(reported(), QStringList({"1", "2"}));

        // The previous echogram of channel 1 still waits for the printer.
        PdfPrintingController_TKA100* printing = system.printingController();
        captureLog([printing] { printing->setPrintingOnOff(0); });
        QVERIFY(QDir().mkpath(printing->printingFolder()));
        QFile waiting(printing->printingFolder() + QStringLiteral("/Echogram_Ch1.pdf"));
        QVERIFY(waiting.open(QIODevice::WriteOnly));
        waiting.close();
        const QString newer = RootPath::resolve(QStringLiteral("/opt/Tmp_Pdf_Echogram_Files/Echogram_Ch1_2.pdf"));
        QVERIFY(QDir().mkpath(QFileInfo(newer).absolutePath()));
        QFile file(newer);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // Cleared so that only the report from the print is seen.
        sent.clear();
        captureLog([printing, newer] { printing->printFile(newer); });
        // The print that cannot reach the printer is reported as 3.
        QCOMPARE(reported(), QStringList({"3"}));
        // Nothing stays behind to be reported again with the whole setup.
        QCOMPARE(setup()->getOtherSettings()->getFailureReport(), 0);
        // Removed so the waiting file does not reach later tests.
        waiting.remove();
    }

    // A printed echogram reaches the printer and then logging, which takes
    // it out of the temporary folder; one kept only for logging goes there too.
    void finishedFilesLeaveTheTemporaryFolder_data()
    {
        QTest::addColumn<bool>("printed");
        QTest::newRow("printed") << true;
        QTest::newRow("logged only") << false;
    }
    void finishedFilesLeaveTheTemporaryFolder()
    {
        QFETCH(bool, printed);
        StartedSystem constructed;
        TkaSystem& system = *constructed.system;
        PdfPrintingController_TKA100* printing = system.printingController();
        captureLog([printing] { printing->setPrintingOnOff(int(ON)); });
        const QString file = RootPath::resolve(
            QStringLiteral("/opt/Tmp_Pdf_Echogram_Files/Ch1/TKA100_Echogram_ch1_n000001_utcNA.pdf"));
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        QFile made(file);
        QVERIFY(made.open(QIODevice::WriteOnly));
        made.write("%PDF-1.4");
        made.close();
        const QString handedOff = printing->printingFolder() + QStringLiteral("/Echogram_Ch1.pdf");
        // Removed first so the existence check below reflects only this run.
        QFile::remove(handedOff);
        PrintableEchogramWidgetContainer* container = system.printableEchogramContainer();
        captureLog([&] {
            if (printed)
                emit container->fileForPrinting(file);
            else
                emit container->fileForLogging(file);
        });
        // Only a printed file is handed off to the printing folder; in both cases the temporary
        // file is expected to go, which may take turns of the event loop.
        QCOMPARE(QFileInfo::exists(handedOff), printed);
        QTRY_VERIFY(!QFileInfo::exists(file));
        // Left clean for later tests.
        QFile::remove(handedOff);
    }

    // The junction box's own marks, an alert's and a setting change's, reach
    // its history and its printed marks, labelled as the display shows them.
    void ownMarksReachHistoryAndPrinting()
    {
        StartedSystem constructed;
        TkaSystem& system = *constructed.system;
        QSignalSpy announced(ESDataClass::instance()->getMarkObject(), &MarkClass::markReceived);
        QSignalSpy history(system.historyLoggerContainer()->getLogger(0), &HistoryLogger::newMarkPointSig);
        // The running system marks its own setting changes too (an
        // automatic function's in its first second, when the start-up is
        // slow): the two made here are picked out by their texts.
        const QStringList ours{QStringLiteral("WarningDeep Water"), QStringLiteral("Range=50m")};
        // Keeps only the two texts made here, in arrival order.
        const auto historyTexts = [&] {
            QStringList texts;
            for (const QList<QVariant>& arguments : history) {
                const QString text = arguments.at(0).value<BasicHistoryPoint>().mark.text;
                if (ours.contains(text))
                    texts << text;
            }
            return texts;
        };
        captureLog([&] {
            // Setting changes of the systems that ran before this one can
            // still be on their way as marks (a slow run saw some 40, "Range=50m"
            // among them): the two made here come after the marks have settled.
            QVERIFY2(waitUntilQuiet(history), "marks kept coming for 20 s");
            history.clear();
            announced.clear();
            // The alert text is expected in history as WarningDeep Water, and the setting change
            // to range index 3 as Range=50m.
            emit system.junctionBoxAlerts()->alertMark(QStringLiteral("AlarmMark//WarningDeep_Water"));
            emit SerializableClass::emitter()->signalMarkString(
                QStringLiteral("Type_Setup,SingleProperty,ESSetup,TransducerSetup1,Range=3"));
            // Order matters: the alert's text is expected first.
            QTRY_COMPARE_WITH_TIMEOUT(historyTexts(), ours, 5000);
        });
        QList<QPair<int, QString>> said;
        // Takes only the two marks made here from the announcements, with their first and second
        // arguments.
        for (const QList<QVariant>& arguments : announced) {
            if (ours.contains(arguments.at(1).toString()))
                said << qMakePair(arguments.at(0).toInt(), arguments.at(1).toString());
        }
        // The alert is announced with -1 and the setting change with 0 as the first argument.
        QCOMPARE(said, (QList<QPair<int, QString>>{{-1, ours.at(0)}, {0, ours.at(1)}}));
    }

private:
    // Until the spy has taken nothing for a while longer than the history's
    // one-second round.
    static bool waitUntilQuiet(QSignalSpy& spy)
    {
        QElapsedTimer bound;
        bound.start();
        QElapsedTimer quiet;
        quiet.start();
        int seen = spy.count();
        // Polls every 100 ms for at most 20 s; each new arrival restarts the quiet timer, and 1.5
        // s without one counts as quiet.
        while (bound.elapsed() < 20000) {
            QTest::qWait(100);
            if (spy.count() != seen) {
                seen = spy.count();
                quiet.restart();
            } else if (quiet.elapsed() > 1500) {
                return true;
            }
        }
        return false;
    }

    static bool readFirstRecord(const QString& folder, RawEchoDataFile::Entry* entry)
    {
        // Returns false until a channel 1 raw file exists, so a QTRY around this call keeps
        // waiting.
        QDirIterator files(folder, {"EchoData_ch1_*"}, QDir::Files);
        if (!files.hasNext())
            return false;
        QFile file(files.next());
        QString problem;
        // Only the first entry is read, and the problem text is not used.
        return file.open(QIODevice::ReadOnly)
               && RawEchoDataFile::readEntry(&file, entry, &problem) == RawEchoDataFile::EntryRead;
    }

    // Steps aside in init and comes back in cleanup.
    OtherWatchdogAside m_watchdog;
};

ES_TEST_JUNCTIONBOX(TkaSystemTest)
#include "tkasystemtest.moc"
