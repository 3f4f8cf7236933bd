/*
 * Tests the factory values, the field order of serialized lines and the child layout of several
 * settings records. Each case builds its records standalone with no parent, runs a default pass,
 * then reads single fields, whole lines, files or child lists. valueAt reaches a field through
 * child records named by field, so one data table covers nested records. Many flags are
 * enumeration indices; the row names pair 0 with on and 1 with off. The logging case writes to and
 * reads from the same board folder that the integrity tests use.
 */
#include "settings/commsloggingsetup.h"
#include "settings/esautofunctionssetup.h"
#include "settings/escommunicationssetup.h"
#include "settings/esportsetup.h"
#include "settings/estestscreensetup.h"
#include "settings/settingserror.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <memory>

namespace {
// Returns an owning pointer to a fresh record for one of five kinds and null for any other.
// notableDefaults uses the result without checking it, so data rows must use one of these five
// names.
std::unique_ptr<SerializableClass> makeRecord(const QString& kind)
{
    if (kind == "TestScreen")
        return std::make_unique<ESTestScreenSetup>(nullptr, "TestScreenSetup");
    if (kind == "Port")
        return std::make_unique<ESPortSetup>(nullptr, "NmeaPort1Setup");
    if (kind == "Communications")
        return std::make_unique<ESCommunicationsSetup>(nullptr, "CommunicationsSetup");
    if (kind == "CommsLogging")
        return std::make_unique<CommsLoggingSetup>(nullptr, "CommunicationsLoggingSetup");
    if (kind == "AutoFunctions")
        return std::make_unique<ESAutoFunctionsSetup>(nullptr, "AutoFunctionsSetup");
    return nullptr;
}

// "Child/Field" or "Field" below a record.
QVariant valueAt(SerializableClass* record, const QString& path)
{
    QStringList parts = path.split('/');
    const QString field = parts.takeLast();
    for (const QString& child : parts) {
        record = record->childOfField(child);
        if (!record)
            return QVariant();
    }
    return record->property(field.toLatin1());
}

// Shared expected text for both stamp fields of the test screen record.
const char* const kDateTimeDefault = "01-01-2015-00-00";
}

// Factory values of the records after the default pass (the definitions'
// defaults, then each record's own different defaults).
class SetupDefaultsTest : public QObject
{
    Q_OBJECT
private slots:
    // Expected values keep the field's own type, written as 1000.0 for doubles and as whole
    // numbers for ints.
    void notableDefaults_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("reset stamp") << "TestScreen" << "CounterResetDateTime" << QVariant(kDateTimeDefault);
        QTest::newRow("reboot stamp") << "TestScreen" << "TransceiverRebootDateTime" << QVariant(kDateTimeDefault);
        // -1 marks hours that have not been counted yet.
        QTest::newRow("hours since reset") << "TestScreen" << "HoursSinceCounterReset" << QVariant(-1.0);
        QTest::newRow("hours since reboot") << "TestScreen" << "HoursSinceTransceiverReboot" << QVariant(-1.0);
        QTest::newRow("test depth high") << "TestScreen" << "TestDepthLimitH" << QVariant(205.0);
        QTest::newRow("test depth low") << "TestScreen" << "TestDepthLimitL" << QVariant(195.0);
        QTest::newRow("bit shift") << "TestScreen" << "BitShift" << QVariant(7);
        QTest::newRow("not multiplexed") << "TestScreen" << "PingingMultiplexed" << QVariant(1);
        QTest::newRow("no wait state") << "TestScreen" << "PingingUsingWaitState" << QVariant(1);
        QTest::newRow("sensor mute off") << "TestScreen" << "SensorMute" << QVariant(1);
        QTest::newRow("channel 1 pings") << "TestScreen" << "Ch1PingingOn" << QVariant(0);
        // The definition itself gives 1 here; no record-specific default changes it.
        QTest::newRow("channel 2 definition: off") << "TestScreen" << "Ch2PingingOn" << QVariant(1);
        QTest::newRow("ping delay") << "TestScreen" << "PingDelay" << QVariant(1000);
        QTest::newRow("logging to disk on") << "TestScreen" << "LoggingToDisk" << QVariant(0);
        QTest::newRow("port accepts input") << "Port" << "InputEnabled" << QVariant(0);
        QTest::newRow("port 4800 baud") << "Port" << "Baud" << QVariant(0);
        QTest::newRow("port DPT on") << "Port" << "DPT" << QVariant(0);
        QTest::newRow("port PZRWDPT on") << "Port" << "PZRWDPT" << QVariant(0);
        QTest::newRow("port DBS off") << "Port" << "DBS" << QVariant(1);
        QTest::newRow("port DBK off") << "Port" << "DBK" << QVariant(1);
        QTest::newRow("port DBT off") << "Port" << "DBT" << QVariant(1);
        QTest::newRow("port alerts on") << "Port" << "Alarm" << QVariant(0);
        QTest::newRow("UDP port DBT off") << "Communications" << "UdpPortSetup/DBT" << QVariant(1);
        QTest::newRow("additional port 3 DPT on")
            << "Communications" << "AdditionalNmeaPort3Setup/DPT" << QVariant(0);
        QTest::newRow("log to internal") << "CommsLogging" << "CommonLoggingSetup/LogToDevice" << QVariant(0);
        QTest::newRow("input logging on") << "CommsLogging" << "InputLoggingSetup/NmeaUdp" << QVariant(0);
        QTest::newRow("output logging on") << "CommsLogging" << "OutputLoggingSetup/Nmea1" << QVariant(0);
        QTest::newRow("binary error logging on")
            << "CommsLogging" << "ErrorLoggingSetup/UdpBinaryDatagram" << QVariant(0);
        QTest::newRow("24k power at 50 m") << "AutoFunctions" << "Freq24kSetup/PowerAt50m" << QVariant(60);
        QTest::newRow("24k power below 20 m") << "AutoFunctions" << "Freq24kSetup/PowerAtLessThan20m" << QVariant(30);
        QTest::newRow("24k pulse below 20 m") << "AutoFunctions" << "Freq24kSetup/PulseWidthAtLessThan20m"
                                             << QVariant(300);
        // Comes from the definition, whereas the values around it come from the record's own
        // defaults.
        QTest::newRow("24k pulse 2 from definition") << "AutoFunctions" << "Freq24kSetup/PulseWidth2" << QVariant(3000);
        QTest::newRow("30-38k power above 100 m")
            << "AutoFunctions" << "Freq30k33k38kSetup/PowerAtMoreThan100m" << QVariant(60);
        QTest::newRow("50k power at 20 m") << "AutoFunctions" << "Freq50kSetup/PowerAt20m" << QVariant(50);
        QTest::newRow("50k pulse 2 from definition") << "AutoFunctions" << "Freq50kSetup/PulseWidth2" << QVariant(3000);
        QTest::newRow("50k pulse below 20 m") << "AutoFunctions" << "Freq50kSetup/PulseWidthAtLessThan20m"
                                             << QVariant(200);
        QTest::newRow("100k power at 50 m") << "AutoFunctions" << "Freq100kSetup/PowerAt50m" << QVariant(100);
        QTest::newRow("100k pulse 2") << "AutoFunctions" << "Freq100kSetup/PulseWidth2" << QVariant(6000);
        QTest::newRow("200k pulse 2") << "AutoFunctions" << "Freq200k210kSetup/PulseWidth2" << QVariant(4000);
        QTest::newRow("200k depth 2") << "AutoFunctions" << "Freq200k210kSetup/Depth2" << QVariant(1000.0);
        QTest::newRow("gain limit below 50 m") << "AutoFunctions" << "GainSetup/MaxGainAtLessThan50m" << QVariant(6);
        QTest::newRow("gain limit from 50 m") << "AutoFunctions" << "GainSetup/MaxGainAt50m" << QVariant(8);
        QTest::newRow("signal upper limit") << "AutoFunctions" << "GainSetup/SignalMaxUpperLimitPercentage"
                                           << QVariant(30);
    }
    void notableDefaults()
    {
        QFETCH(QString, kind);
        QFETCH(QString, path);
        QFETCH(QVariant, expected);
        std::unique_ptr<SerializableClass> record = makeRecord(kind);
        // The recursive pass is needed because several paths reach fields of child records.
        record->setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        QCOMPARE(valueAt(record.get(), path), expected);
    }

    // Whole lines fix the field order of the stored and sent texts.
    void fieldOrder()
    {
        ESPortSetup port(nullptr, "NmeaPort1Setup");
        port.setDefaultValuesFromClassInfo_ForSetupsWithNoChildren({});
        QCOMPARE(port.serializeProperties(),
                 QString("Type_Setup,InputEnabled=0,Baud=0,DPT=0,PZRWDPT=0,DBS=1,DBK=1,DBT=1,Alarm=0"));

        ESTestScreenSetup screen(nullptr, "TestScreenSetup");
        screen.setDefaultValuesFromClassInfo_ForSetupsWithNoChildren({});
        QCOMPARE(screen.serializeProperties(),
                 QString("Type_Setup,RestartTransceiver=0,TransceiverRebootCounter=0,ResetCounter=0,"
                         "CounterResetDateTime=01-01-2015-00-00,TransceiverRebootDateTime=01-01-2015-00-00,"
                         "HoursSinceCounterReset=-1.00,HoursSinceTransceiverReboot=-1.00,UpdateTransceiverRebootInfo=0,"
                         "SensorChannelNumber=0,ActivePageOnScreen=0,ChangePageOnScreen=0,ChangePicSpeedOnScreen=0,"
                         "TestDepthLimitH=205.00,TestDepthLimitL=195.00,LedDepthIndication=0,LoadTestSettings=0,"
                         "ScopeScreenOpen=0,Nmea1MirrorToOutput=0,Nmea2MirrorToOutput=0,Nmea3MirrorToOutput=0,"
                         "LoggingToDisk=0,BitShift=7,PingingSequence=0,PingingMultiplexed=1,PingingUsingWaitState=1,"
                         "UseSensorMutedAlert=0,SensorMute=1,Ch1PingingOn=0,Ch1PingingOnBeforeStandby=0,"
                         "Ch2PingingOn=1,Ch2PingingOnBeforeStandby=0,Ch1SinglePing=0,Ch2SinglePing=0,"
                         "PingingFrequency=0,PingDelay=1000"));

        ESAutoFunctionsSetup autoFunctions(nullptr, "AutoFunctionsSetup");
        autoFunctions.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        // Lines of child records taken from a container carry no "Type_Setup," prefix.
        QCOMPARE(autoFunctions.getFreq100kSetup()->serializeProperties(),
                 QString("Depth1=10.00,Depth2=1000.00,DepthResolution=20.00,PulseWidthAtLessThan20m=200,"
                         "PulseWidth1=300,PulseWidth2=6000,PulseWidthResolution=100,PowerAtLessThan20m=50,"
                         "PowerAt20m=50,PowerAt50m=100,PowerAt100m=100,PowerAtMoreThan100m=100"));
        QCOMPARE(autoFunctions.getGainSetup()->serializeProperties(),
                 QString("SignalBasedAutoGain=0,SignalMaxLowerLimitPercentage=2,SignalMaxUpperLimitPercentage=30,"
                         "MaxGainAtLessThan50m=6,MaxGainAt50m=8"));
    }

    // The children of the container records: names, order and own files.
    void childRecords()
    {
        ESCommunicationsSetup communications(nullptr, "CommunicationsSetup");
        QStringList names;
        // Children come back in a fixed order, and every communications child is a port record of
        // the same class.
        for (SerializableClass* child : communications.serializableChildren()) {
            QVERIFY(qobject_cast<ESPortSetup*>(child));
            names.append(child->objectName());
        }
        QCOMPARE(names, QStringList({"NmeaPort1Setup", "NmeaPort2Setup", "NmeaPort3Setup", "UdpPortSetup",
                                     "AdditionalNmeaPort1Setup", "AdditionalNmeaPort2Setup",
                                     "AdditionalNmeaPort3Setup"}));
        // Each child has its own file, named with a JB_ prefix and the child's object name.
        QCOMPARE(communications.getUdpPortSetup()->fileName(), QString("JB_UdpPortSetup.txt"));

        ESAutoFunctionsSetup autoFunctions(nullptr, "AutoFunctionsSetup");
        names.clear();
        for (SerializableClass* child : autoFunctions.serializableChildren())
            names.append(child->objectName());
        QCOMPARE(names, QStringList({"Freq24kSetup", "Freq30k33k38kSetup", "Freq50kSetup", "Freq100kSetup",
                                     "Freq200k210kSetup", "GainSetup"}));
    }

    // One class serves the received and the sent traffic: two records, two
    // files, two lines.
    void inputAndOutputLoggingAreSeparateRecords()
    {
        CommsLoggingSetup logging(nullptr, "CommunicationsLoggingSetup");
        logging.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        // Changed only on the output record, to show that the two records of the same class stay
        // separate through writing and reading.
        logging.getOutputLoggingSetup()->setNmea2(1);
        logging.writeAllChildrenToFiles();
        const QString folder = "/opt/Setup_Files/TKA100/";
        QCOMPARE(EsTest::readBoardFile(folder + "JB_InputLoggingSetup.txt"),
                 QByteArray("Nmea1=0,Nmea2=0,Nmea3=0,NmeaUdp=0"));
        QCOMPARE(EsTest::readBoardFile(folder + "JB_OutputLoggingSetup.txt"),
                 QByteArray("Nmea1=0,Nmea2=1,Nmea3=0,NmeaUdp=0"));
        QCOMPARE(EsTest::readBoardFile(folder + "JB_CommonLoggingSetup.txt"), QByteArray("LogToDevice=0"));

        // A second, fresh record that only gets values from the files just written, so Nmea2 is 1
        // only if the output file held it.
        CommsLoggingSetup reread(nullptr, "CommunicationsLoggingSetup");
        reread.readAllChildrenFromFiles({});
        QCOMPARE(reread.getOutputLoggingSetup()->getNmea2(), 1);
        QCOMPARE(reread.getInputLoggingSetup()->getNmea2(), 0);
    }

    void recordForTransducer_data()
    {
        QTest::addColumn<int>("partNumber");
        QTest::addColumn<int>("frequency");
        QTest::addColumn<QString>("record");
        // Frequency 1 selects the 50 kHz record; the part number has no effect on the choice.
        QTest::newRow("50 kHz") << 3 << 1 << "Freq50kSetup";
        QTest::newRow("50 kHz, model ignored") << 0 << 1 << "Freq50kSetup";
        // Any frequency other than 1, including 0, 5 and -1, falls back to the 200/210 kHz record.
        QTest::newRow("200 kHz") << 0 << 0 << "Freq200k210kSetup";
        QTest::newRow("unknown frequency 5") << 3 << 5 << "Freq200k210kSetup";
        QTest::newRow("unknown frequency -1") << 8 << -1 << "Freq200k210kSetup";
    }
    void recordForTransducer()
    {
        QFETCH(int, partNumber);
        QFETCH(int, frequency);
        QFETCH(QString, record);
        ESAutoFunctionsSetup autoFunctions(nullptr, "AutoFunctionsSetup");
        QCOMPARE(autoFunctions.getTransducerSetup(partNumber, frequency)->objectName(), record);
    }

    // Settings records are never copied: the copies the type registration
    // needs refuse to exist.
    void copiesAreRefused()
    {
        ESCommunicationsSetup communications(nullptr, "CommunicationsSetup");
        // The base constructor logs a missing object name before the throw; the expected message
        // keeps the debug line from failing the test.
        QTest::ignoreMessage(QtDebugMsg,
                             "ValidatedObject::ValidatedObject - Object name not set for serializable class. Parent is: ");
        QVERIFY_EXCEPTION_THROWN(ESCommunicationsSetup copy(communications), SettingsError);
        QTest::ignoreMessage(QtDebugMsg,
                             "ValidatedObject::ValidatedObject - Object name not set for serializable class. Parent is: ");
        // A default-constructed record throws too, so the instance made for type registration
        // cannot be used.
        QVERIFY_EXCEPTION_THROWN(ESTransducerAutoFunctionsSetup fresh, SettingsError);
    }
};

// Registers this class with the shared runner; the moc include is needed because the Q_OBJECT
// class is defined in this file.
ES_TEST(SetupDefaultsTest)
#include "setupdefaultstest.moc"
