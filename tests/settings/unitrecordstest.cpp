/*
 * Tests for the settings record classes, each built by makeUnitRecord from its class name with the
 * object name it normally has. The tests check that each record's fields have a matching
 * class-info definition and come before any child records. They also check chosen factory values
 * with their exact types and the one default that depends on the role. Behaviour tests cover the
 * one-shot auto-sensor request that resets through the event loop and setters that always signal.
 * They also cover the refusal of outside texts that break the setup-line format, a file round trip
 * after such a refusal, and the refusal of copied or unnamed records.
 */
#include "settings/echoscopesetup.h"
#include "settings/esalertsetup.h"
#include "settings/esauxsetup.h"
#include "settings/escommunicationinformation.h"
#include "settings/esdiagnosticssetup.h"
#include "settings/eshistorysetup.h"
#include "settings/eskx40setup.h"
#include "settings/esoptionssetup.h"
#include "settings/esothersettings.h"
#include "settings/esruntime.h"
#include "settings/localdimmingsetupcontainer.h"
#include "settings/noiseselftestcontainer.h"
#include "settings/propertydefinition.h"
#include "settings/remotedimmingsetup.h"
#include "settings/settingserror.h"
#include "settings/snrcalibrationsetup.h"
#include "system/systeminformation.h"
#include "testregistry.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// A record of each class under test, by class name, with its usual object name.
std::unique_ptr<SerializableClass> makeUnitRecord(const QString& className)
{
    // An unknown class name yields nullptr. Only fieldTables checks for it, so the rows of the
    // other tests must name classes listed here.
    if (className == "ESOptionsSetup")
        return std::make_unique<ESOptionsSetup>(nullptr, "OptionsSetup");
    if (className == "ESKX40Setup")
        return std::make_unique<ESKX40Setup>(nullptr, "KX40Setup");
    if (className == "ESOtherSettings")
        return std::make_unique<ESOtherSettings>(nullptr, "OtherSettings");
    if (className == "ESHistorySetup")
        return std::make_unique<ESHistorySetup>(nullptr, "HistorySetup");
    if (className == "ESAlertSetup")
        return std::make_unique<ESAlertSetup>(nullptr, "AlertSetup");
    if (className == "ESAUXSetup")
        return std::make_unique<ESAUXSetup>(nullptr, "AUXSetup");
    if (className == "ESDiagnosticsSetup")
        return std::make_unique<ESDiagnosticsSetup>(nullptr, "DiagnosticsSetup");
    if (className == "EchoScopeSetup")
        return std::make_unique<EchoScopeSetup>(nullptr, "ScopeSetup");
    if (className == "SnrCalibrationSetup")
        return std::make_unique<SnrCalibrationSetup>(nullptr, "SnrCalibSetup");
    if (className == "NoiseSelfTestContainer")
        return std::make_unique<NoiseSelfTestContainer>(nullptr, "NoiseSelfTest");
    if (className == "NoiseSelfTestResults")
        return std::make_unique<NoiseSelfTestResults>(nullptr, "NoiseTestResultsCh1FreqLow");
    if (className == "ESRuntime")
        return std::make_unique<ESRuntime>(nullptr, "ESRuntime");
    if (className == "ESCommunicationInformation")
        return std::make_unique<ESCommunicationInformation>(nullptr, "ComminicationInformation");
    if (className == "LocalDimmingSetupContainer")
        return std::make_unique<LocalDimmingSetupContainer>(nullptr, "DimmingSetupContainer");
    if (className == "LocalDimmingSetup")
        return std::make_unique<LocalDimmingSetup>(nullptr, "DayDimmingSetup");
    if (className == "RemoteDimmingSetup")
        return std::make_unique<RemoteDimmingSetup>(nullptr, "DimmingSetup");
    return nullptr;
}

bool isChildProperty(const QMetaProperty& property)
{
    // A property whose type is a pointer to a QObject is a child record rather than a field.
    return QMetaType::typeFlags(property.userType()) & QMetaType::PointerToQObject;
}

} // namespace

class UnitRecordsTest : public QObject
{
    Q_OBJECT
private slots:
    // Every field has one definition, at its own position, naming the field;
    // children follow the fields; the factory values of all definitions convert.
    void fieldTables_data()
    {
        // Columns: the number of fields, the number of child records, and the first and last field
        // names. Container rows have only children and leave the names empty.
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("fields");
        QTest::addColumn<int>("children");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("options") << "ESOptionsSetup" << 24 << 0 << "VesselImage" << "FrequencyAutoFunction";
        QTest::newRow("junction box") << "ESKX40Setup" << 22 << 0 << "IP" << "MaintenancePasswordHash";
        QTest::newRow("other") << "ESOtherSettings" << 12 << 0 << "Mark" << "FailureReport";
        QTest::newRow("history") << "ESHistorySetup" << 9 << 0 << "Mode" << "NewFileReadyCounterCh2";
        QTest::newRow("alert") << "ESAlertSetup" << 16 << 0 << "AlarmShallow" << "AlarmSFI";
        QTest::newRow("aux") << "ESAUXSetup" << 6 << 0 << "AuxInput4" << "ShallowLimit";
        QTest::newRow("diagnostics") << "ESDiagnosticsSetup" << 40 << 0 << "SimulateDepth" << "FileLoggingImportance";
        QTest::newRow("scope") << "EchoScopeSetup" << 6 << 0 << "SignalMaxGood" << "SnrDecentDiff";
        QTest::newRow("snr calibration") << "SnrCalibrationSetup" << 19 << 0 << "ManDepthCh1" << "Ch2HighSavedRes";
        QTest::newRow("noise container") << "NoiseSelfTestContainer" << 2 << 4 << "NoiseResultCH1" << "NoiseResultCH2";
        QTest::newRow("noise results") << "NoiseSelfTestResults" << 17 << 0 << "SensorFrequency" << "TestStatus";
        QTest::newRow("runtime") << "ESRuntime" << 29 << 0 << "DepthSurface" << "TransceiverDCTransmit";
        QTest::newRow("comms information") << "ESCommunicationInformation" << 9 << 0 << "CommsInfoOn" << "CuPort3Out";
        QTest::newRow("dimming container") << "LocalDimmingSetupContainer" << 0 << 4 << "" << "";
        QTest::newRow("dimming preset") << "LocalDimmingSetup" << 5 << 0 << "ColorPalette" << "EchogramColorPageC";
        QTest::newRow("remote dimming") << "RemoteDimmingSetup" << 8 << 0 << "OperationMode" << "ColorPaletteEnum";
    }
    void fieldTables()
    {
        QFETCH(QString, className);
        QFETCH(int, fields);
        QFETCH(int, children);
        QFETCH(QString, first);
        QFETCH(QString, last);

        std::unique_ptr<SerializableClass> record = makeUnitRecord(className);
        QVERIFY(record);
        const QMetaObject* meta = record->metaObject();
        QCOMPARE(QString(meta->className()), className);

        QStringList fieldNames;
        int childCount = 0;
        // Starting at propertyOffset skips the properties inherited from base classes and checks
        // only the class's own.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (isChildProperty(property)) {
                ++childCount;
                QVERIFY(record->childOfField(property.name()));
                continue;
            }
            // Any field that appears after a child fails the row.
            QVERIFY2(childCount == 0, "fields come before children");
            // The field's class-info entry is taken one index below the property's absolute index.
            // The name check that follows catches any shift between the two sequences.
            const int entry = i - 1;
            QCOMPARE(QString(meta->classInfo(entry).name()), QString(property.name()));
            const QString definition = QString::fromUtf8(meta->classInfo(entry).value());
            // The definition text is read by key with PropertyDefinition::value. Its "name" must
            // repeat the field name and its "type" must not be empty.
            QCOMPARE(PropertyDefinition::value(definition, "name"), QString(property.name()));
            QVERIFY(!PropertyDefinition::value(definition, "type").isEmpty());
            fieldNames.append(property.name());
        }
        QCOMPARE(fieldNames.size(), fields);
        QCOMPARE(childCount, children);
        if (fields > 0) {
            QCOMPARE(fieldNames.first(), first);
            QCOMPARE(fieldNames.last(), last);
        }
        // Loading every factory value, children included, must finish without an exception for the
        // row to pass.
        record->setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
    }

    void notableDefaults_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("speed of sound") << "ESOptionsSetup" << "CurrentSpeedOfSound" << QVariant(1500);
        QTest::newRow("setup save idle") << "ESOptionsSetup" << "SetupSave" << QVariant("_");
        QTest::newRow("hardware version") << "ESOptionsSetup" << "TranscieverHardwareVersion" << QVariant("Unknown");
        QTest::newRow("tvg at 100%") << "ESOptionsSetup" << "TvgAt100Percent" << QVariant(20.0);
        QTest::newRow("channel switch off") << "ESOptionsSetup" << "SwitchChannelBasedOnDepth" << QVariant(1);
        QTest::newRow("deep switch range") << "ESOptionsSetup" << "SwitchToDeepWaterTransAtRange" << QVariant(6);
        QTest::newRow("shallow switch range") << "ESOptionsSetup" << "SwitchToShallowWaterTransAtRange" << QVariant(5);
        QTest::newRow("address unset") << "ESKX40Setup" << "IP" << QVariant("-/-");
        QTest::newRow("local sfi") << "ESKX40Setup" << "LocalSFI" << QVariant("SD0105");
        QTest::newRow("group NAVD") << "ESKX40Setup" << "Group" << QVariant(3);
        QTest::newRow("system name") << "ESKX40Setup" << "SystemName" << QVariant("TKA100");
        QTest::newRow("no serial number") << "ESKX40Setup" << "KX40SerialNumber" << QVariant(99999u);
        QTest::newRow("version unknown") << "ESKX40Setup" << "SoftwareVersion" << QVariant("NOT_DEFINED");
        QTest::newRow("logging space") << "ESKX40Setup" << "InternalLoggingSpace" << QVariant("N/A");
        QTest::newRow("long-term both") << "ESHistorySetup" << "LongTermLogging" << QVariant(3);
        QTest::newRow("shallow alarm") << "ESAlertSetup" << "AlarmShallow" << QVariant(10.0);
        QTest::newRow("deep alert off") << "ESAlertSetup" << "AlertDeep" << QVariant(0.0);
        QTest::newRow("escalation 2 min") << "ESAlertSetup" << "EscalationTime" << QVariant(1);
        QTest::newRow("alarm sfi") << "ESAlertSetup" << "AlarmSFI" << QVariant("CA1235");
        QTest::newRow("aux input MuteNoAlr+") << "ESAUXSetup" << "AuxInput4" << QVariant(12);
        QTest::newRow("aux output ShallowAlarm+") << "ESAUXSetup" << "AuxOutput1" << QVariant(3);
        QTest::newRow("aux output DeepAlarm+") << "ESAUXSetup" << "AuxOutput2" << QVariant(7);
        QTest::newRow("relay ShallDeepLimit+") << "ESAUXSetup" << "AuxOutput3Relay" << QVariant(7);
        QTest::newRow("deep limit") << "ESAUXSetup" << "DeepLimit" << QVariant(500.0);
        QTest::newRow("simulated depth without default") << "ESDiagnosticsSetup" << "Depth" << QVariant(0.0);
        QTest::newRow("start index") << "ESDiagnosticsSetup" << "BottomDetectionMaxStartingIndexAtLowRange" << QVariant(2000);
        QTest::newRow("window width") << "ESDiagnosticsSetup" << "BottomDetectionWindowWidth" << QVariant(1.1);
        QTest::newRow("percentage of groups") << "ESDiagnosticsSetup" << "NoiseDetectionMinPercentageOfGroups" << QVariant(0.2);
        QTest::newRow("thresholds never") << "ESDiagnosticsSetup" << "NoiseDetectionUseDifferentTresholds" << QVariant(2);
        QTest::newRow("snr good") << "EchoScopeSetup" << "SnrGoodDiff" << QVariant(6.0);
        QTest::newRow("snr result") << "SnrCalibrationSetup" << "Ch1LowResult" << QVariant("37.0_00.0_U_Bottom.lost");
        QTest::newRow("snr saved result") << "SnrCalibrationSetup" << "Ch2HighSavedRes" << QVariant("37.0_37.0_N_Bottom.lost");
        QTest::newRow("noise frequency 50") << "NoiseSelfTestResults" << "SensorFrequency" << QVariant(1);
        QTest::newRow("noise untested") << "NoiseSelfTestResults" << "TestDateTime" << QVariant("Not_Tested");
        QTest::newRow("noise test failed") << "NoiseSelfTestResults" << "TestStatus" << QVariant(1);
        QTest::newRow("preset brightness") << "LocalDimmingSetup" << "Brightness" << QVariant(128);
        QTest::newRow("ddc ignore %: No") << "RemoteDimmingSetup" << "IgnorePercentageInDdc" << QVariant(1);
        QTest::newRow("ddc preset day") << "RemoteDimmingSetup" << "DimmingPreset" << QVariant("D");
        QTest::newRow("ddc brightness") << "RemoteDimmingSetup" << "BrightnessPercentage" << QVariant(50);
    }
    void notableDefaults()
    {
        QFETCH(QString, className);
        QFETCH(QString, field);
        QFETCH(QVariant, expected);
        std::unique_ptr<SerializableClass> record = makeUnitRecord(className);
        record->setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        const QVariant value = record->property(field.toLatin1().constData());
        // The type is compared first because QVariant equality can hold across numeric types. This
        // makes 1500 an int, 20.0 a double and 99999u an unsigned value exactly as the rows give
        // them.
        QCOMPARE(value.userType(), expected.userType());
        QCOMPARE(value, expected);
    }

    // The junction box defines Recording without a default (0, ON); the display's default is 1 (off).
    void recordingDefaultFollowsRole()
    {
        ESHistorySetup history(nullptr, "HistorySetup");
        history.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        QCOMPARE(history.getRecording(), SystemInformation::instance().isSoftwareJB() ? 0 : 1);
    }

    void defaultAutoSensorRequestIsOneShot()
    {
        // The request write signals and reads back 1 at once. The reset to 0 happens only when the
        // event loop runs, with a second signal carrying 0.
        ESOptionsSetup options(nullptr, "OptionsSetup");
        QSignalSpy spy(&options, &ESOptionsSetup::RequestDefaultAutoSensorSettingsChanged);
        options.setRequestDefaultAutoSensorSettings(1);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 1);
        QCOMPARE(options.getRequestDefaultAutoSensorSettings(), 1);
        // Without this call the deferred reset would not run, and the count would stay at 1.
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).toInt(), 0);
        QCOMPARE(options.getRequestDefaultAutoSensorSettings(), 0);

        options.setRequestDefaultAutoSensorSettings(0);
        QCoreApplication::processEvents();
        // Writing 0 signals once, and processing events afterwards adds nothing further.
        QCOMPARE(spy.count(), 3);
    }

    void writesAlwaysSignal()
    {
        ESAUXSetup aux(nullptr, "AUXSetup");
        QSignalSpy spy(&aux, &ESAUXSetup::AuxOutput1Changed);
        // The repeated equal value still emits AuxOutput1Changed, so the count is 2.
        aux.setAuxOutput1(4);
        aux.setAuxOutput1(4);
        QCOMPARE(spy.count(), 2);
    }

    // Texts that come from outside must not carry the separators of setup
    // lines: they are refused and the stored value stays.
    void outsideTextsAreChecked_data()
    {
        // The rows show the rules: an underscore and "?" are accepted, while a blank, comma,
        // equals sign, semicolon, tab or line end is refused. An address needs four parts, each
        // from 0 to 255 with no leading zero. A MAC address uses colons.
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain name") << "ESKX40Setup" << "SystemName" << "Bridge2" << true;
        QTest::newRow("name with underscore") << "ESKX40Setup" << "SystemName" << "My_Ship" << true;
        QTest::newRow("name with blank") << "ESKX40Setup" << "SystemName" << "My Ship" << false;
        QTest::newRow("name with comma") << "ESKX40Setup" << "SystemName" << "A,B" << false;
        QTest::newRow("name with equals") << "ESKX40Setup" << "SystemName" << "A=B" << false;
        QTest::newRow("name with semicolon") << "ESKX40Setup" << "SystemName" << "A;B" << false;
        QTest::newRow("name with line end") << "ESKX40Setup" << "SystemName" << "AB\n" << false;
        QTest::newRow("address") << "ESKX40Setup" << "IP" << "192.168.1.10" << true;
        QTest::newRow("address with leading zero") << "ESKX40Setup" << "IP" << "10.0.0.010" << false;
        QTest::newRow("address part too large") << "ESKX40Setup" << "IP" << "300.1.1.1" << false;
        QTest::newRow("address of three parts") << "ESKX40Setup" << "IP" << "10.0.1" << false;
        QTest::newRow("mac") << "ESKX40Setup" << "MacAddress" << "00:1A:22:33:44:55" << true;
        QTest::newRow("mac with dashes") << "ESKX40Setup" << "MacAddress" << "00-1A-22-33-44-55" << false;
        QTest::newRow("mac with blank") << "ESKX40Setup" << "MacAddress" << "00:11 22" << false;
        QTest::newRow("sfi with equals") << "ESKX40Setup" << "LocalSFI" << "SD=105" << false;
        QTest::newRow("software version") << "ESKX40Setup" << "SoftwareVersion" << "SW-Q442_1.1.0.9" << true;
        QTest::newRow("firmware version") << "ESOptionsSetup" << "TranscieverFirmwareVersion" << "1.2.3" << true;
        QTest::newRow("hardware version with blank") << "ESOptionsSetup" << "TranscieverHardwareVersion" << "HPX 220F" << false;
        QTest::newRow("protocol with tab") << "ESOptionsSetup" << "TranscieverCommunicationProtocolVersion" << "1\t2" << false;
        QTest::newRow("transceiver serial") << "ESOptionsSetup" << "TransceiverSerialNumber" << "xxxxx-12345" << true;
        QTest::newRow("set name with comma") << "ESOptionsSetup" << "SetupSave" << "a,b" << false;
        QTest::newRow("restore name with blank") << "ESOptionsSetup" << "SetupRestore" << "my set" << false;
        QTest::newRow("set list") << "ESOptionsSetup" << "AvailableSetupsList" << "Harbour?Sea" << true;
        QTest::newRow("set list with semicolon") << "ESOptionsSetup" << "AvailableSetupsList" << "a;b?c" << false;
    }
    void outsideTextsAreChecked()
    {
        QFETCH(QString, className);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        std::unique_ptr<SerializableClass> record = makeUnitRecord(className);
        record->setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        const QByteArray name = field.toLatin1();
        const QString before = record->property(name).toString();
        // The notify signal is looked up from the meta property, so each row spies on its own
        // field's signal.
        const QMetaProperty property = record->metaObject()->property(record->metaObject()->indexOfProperty(name));
        QSignalSpy spy(record.get(), property.notifySignal());
        if (!accepted)
            QTest::ignoreMessage(QtDebugMsg, qPrintable("Refused text for " + field + ": " + text));
        record->setProperty(name, text);
        QCOMPARE(record->property(name).toString(), accepted ? text : before);
        // A refused write emits no signal, unlike an accepted write, which signals even when the
        // value is unchanged.
        QCOMPARE(spy.count(), accepted ? 1 : 0);
    }

    // A refused text cannot reach the file either: the line read back at the
    // next start still holds every field.
    void refusedNameKeepsFileIntact()
    {
        ESKX40Setup written(nullptr, "KX40Setup");
        written.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        // The serial number marks this write, so reading 4711 back shows the file came from this
        // object.
        written.setKX40SerialNumber(4711);
        QTest::ignoreMessage(QtDebugMsg, "Refused text for SystemName: My Ship");
        written.setSystemName("My Ship");
        // The refused name leaves "TKA100" in place, so the written line contains only texts that
        // were accepted.
        written.writeToFile();

        ESKX40Setup read(nullptr, "KX40Setup");
        read.readFromFile();
        QCOMPARE(read.getSystemName(), QString("TKA100"));
        QCOMPARE(read.getKX40SerialNumber(), 4711u);
        // A field with its factory value that is read back intact shows the rest of the line
        // survived along with the refused name's field.
        QCOMPARE(read.getSoftwareVersion(), QString("NOT_DEFINED"));
    }

    void copyAndUnnamedConstructionAreRefused()
    {
        ESAlertSetup alerts(nullptr, "AlertSetup");
        // The copy gets no object name and logs the base class's message with an empty parent
        // before throwing.
        QTest::ignoreMessage(QtDebugMsg,
                             "ValidatedObject::ValidatedObject - Object name not set for serializable class. Parent is: ");
        QVERIFY_EXCEPTION_THROWN(ESAlertSetup copy(alerts), SettingsError);
        QTest::ignoreMessage(QtDebugMsg,
                             "ValidatedObject::ValidatedObject - Object name not set for serializable class. Parent is: ");
        // Default construction without a name logs the same line and throws as well.
        QVERIFY_EXCEPTION_THROWN(ESRuntime unnamed, SettingsError);
    }
};

ES_TEST(UnitRecordsTest)
#include "unitrecordstest.moc"
