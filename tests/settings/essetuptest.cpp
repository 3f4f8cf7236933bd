/*
 * Tests the setup tree ESSetup against setup files stored on the board. It covers child order and
 * defaults after construction, which build writes files at first start, and which tuning values
 * return to defaults when the stored software version differs from the running one. It also covers
 * which transient fields revert at every start, which reverts emit, and how the junction box
 * reconciles its serial number. The serial number comes from a separate store, the setup file or
 * an older display file. init empties the setup and serial-number folders before each test and
 * each data row, and results differ between junction box and display builds, read through
 * SystemInformation.
 */
#include "settings/essetup.h"
#include "settings/serialnumbercontroller.h"
#include "settings/softwareversionnamespace.h"
#include "system/systeminformation.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// Each leaf record's file lies in this folder, named JB_ plus its object name plus .txt, as the
// helpers below build it.
const QString kSetupFolder = "/opt/Setup_Files/TKA100/";
// A stored SoftwareVersion different from this value, or missing, is treated by the tests as an
// upgrade.
const QString kRunningVersion = "SW-Q442_1.1.0.9";

void storeSetupFile(const QString& objectName, const QByteArray& line)
{
    QVERIFY(EsTest::writeBoardFile(kSetupFolder + "JB_" + objectName + ".txt", line));
}

QByteArray storedSetupFile(const QString& objectName)
{
    return EsTest::readBoardFile(kSetupFolder + "JB_" + objectName + ".txt");
}

bool isJunctionBox()
{
    return SystemInformation::instance().isSoftwareJB();
}

// Starts with empty setup and serial-number folders.
void clearBoard()
{
    // Both folders are resolved through RootPath before removal, so the tests act on the board's
    // folders as RootPath maps them.
    QDir(RootPath::resolve("/opt/Setup_Files")).removeRecursively();
    QDir(RootPath::resolve("/opt/Serial_Number")).removeRecursively();
    // The reload makes the serial controller read the now-empty store before the next tree is
    // built.
    SerialNumberController::instance().reload();
}
}

class ESSetupTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { clearBoard(); }

    void treeAfterDefaults()
    {
        ESSetup setup(nullptr, "ESSetup");
        QStringList names;
        // The order of the serializable children is compared exactly, not just their set.
        for (SerializableClass* child : setup.serializableChildren())
            names.append(child->objectName());
        QCOMPARE(names, QStringList({"AlertSetup", "AUXSetup", "DiagnosticsSetup", "SetupSetup",
                                     "CommunicationsSetup", "HistorySetup", "KX40Setup", "OtherSettings",
                                     "TestScreenSetup", "AutoFunctionsSetup", "ScopeSetup", "NoiseSelfTest",
                                     "SnrCalibSetup", "CommunicationsLoggingSetup"}));
        ESTransducerSelectSetup* transducers = setup.getSetupSetup()->getTransducerSelectSetup();
        QCOMPARE(transducers->getTransducerSetup1()->getPosition(), 0);
        QCOMPARE(transducers->getTransducerSetup1()->getApprovedPrimary(), 0);
        // Transducer 2 defaults to position 4 with approved primary 1, and transducer 1 to 0 and
        // 0.
        QCOMPARE(transducers->getTransducerSetup2()->getPosition(), 4);
        QCOMPARE(transducers->getTransducerSetup2()->getApprovedPrimary(), 1);
        QCOMPARE(setup.getTestScreenSetup()->getCh2PingingOn(), 1);
        QCOMPARE(setup.getTestScreenSetup()->getCh2PingingOnBeforeStandby(), 1);
        QVERIFY(setup.getKX40Setup()->propertyIsValid("SystemName"));
        QVERIFY(setup.getAutoFunctionsSetup()->getFreq50kSetup()->propertyIsValid("PowerAt50m"));
        // After construction the software version equals the running version, even with no stored
        // file.
        QCOMPARE(setup.getKX40Setup()->getSoftwareVersion(), kRunningVersion);
    }

    // The junction box owns the setup files: its first start writes every
    // record's file, and the next start reads the same values back. The
    // display never writes them at start.
    void firstStartStoresTheTree()
    {
        QString firstText;
        {
            ESSetup first(nullptr, "ESSetup");
            // The first tree lives only inside this block, and its full serialized text is kept to
            // compare with the second start.
            firstText = first.serializePropertiesWithoutSending();
            for (SerializableClass* record : first.serializableDescendants()) {
                // Only leaf records, those with no serializable descendants, are checked against
                // their own file.
                if (!record->serializableDescendants().isEmpty())
                    continue;
                const QByteArray stored = storedSetupFile(record->objectName());
                if (isJunctionBox())
                    QCOMPARE(stored, record->serializePropertiesForFile().toUtf8());
                else
                    QVERIFY2(stored.isEmpty(), qPrintable(record->objectName()));
            }
        }
        if (!isJunctionBox())
            return;
        // The stored line asks for a save named Harbour and sets VesselImage to 2, and the second
        // start reads both.
        storeSetupFile("OptionsSetup", "SetupSave=Harbour,VesselImage=2");
        ESSetup second(nullptr, "ESSetup");
        QCOMPARE(second.getSetupSetup()->getOptionsSetup()->getVesselImage(), 2);
        // Setting the vessel image back to 0 makes the whole tree text comparable with the first
        // start. SetupSave matches without help, because it reverts at start.
        second.getSetupSetup()->getOptionsSetup()->setVesselImage(0);
        QCOMPARE(second.serializePropertiesWithoutSending(), firstText);
        // The revert of SetupSave reached the file again.
        QVERIFY(storedSetupFile("OptionsSetup").contains("SetupSave=_,"));
    }

    // Stored running version: every stored value stays. Another stored version:
    // the tuning values that the new software defines anew return to their
    // defaults, everything else stays.
    void firstStartDefaults_data()
    {
        QTest::addColumn<QString>("storedVersion");
        QTest::addColumn<bool>("upgrade");
        QTest::newRow("same version") << kRunningVersion << false;
        QTest::newRow("older version") << "SW-Q442_1.1.0.8" << true;
        QTest::newRow("version file missing") << "" << true;
    }
    void firstStartDefaults()
    {
        QFETCH(QString, storedVersion);
        QFETCH(bool, upgrade);

        int defaultTvg = 0;
        int defaultFreq50kPower = 0;
        int defaultFreq200kPower = 0;
        {
            // The factory defaults are read before the board is cleared again, because building
            // this tree can write files on the junction box.
            ESSetup factory(nullptr, "Factory");
            defaultTvg = factory.getSetupSetup()->getTransducerSelectSetup()->getTransducerSetup2()->getTvgPercentage();
            defaultFreq50kPower = factory.getAutoFunctionsSetup()->getFreq50kSetup()->getPowerAt50m();
            defaultFreq200kPower = factory.getAutoFunctionsSetup()->getFreq200k210kSetup()->getPowerAtLessThan20m();
        }
        clearBoard();

        // An empty version skips the KX40 file altogether, which is the "version file missing"
        // row.
        if (!storedVersion.isEmpty())
            storeSetupFile("KX40Setup", "SoftwareVersion=" + storedVersion.toUtf8() + ",SystemName=Bridge2");
        // Every stored value differs from its default, so each kept or reset value can be told
        // apart.
        storeSetupFile("TransducerSetup1", "TvgPercentage=30,Draft=2.50");
        storeSetupFile("TransducerSetup2", "TvgPercentage=31");
        storeSetupFile("DiagnosticsSetup",
                       "BottomDetectionWindowWidth=2.50,BottomDetectionLostBottomLimit=9,"
                       "BottomDetectionMinNumberOfNonZeroWindows=3,BottomDetectionNoiseLimitingFactor=2.00");
        storeSetupFile("Freq50kSetup", "PowerAt50m=33,PowerAt100m=34");
        storeSetupFile("Freq200k210kSetup", "PowerAtLessThan20m=35");
        storeSetupFile("OptionsSetup", "VesselImage=2");

        ESSetup setup(nullptr, "ESSetup");
        EsTransducerSetup* t1 = setup.getSetupSetup()->getTransducerSelectSetup()->getTransducerSetup1();
        EsTransducerSetup* t2 = setup.getSetupSetup()->getTransducerSelectSetup()->getTransducerSetup2();
        ESDiagnosticsSetup* diagnostics = setup.getDiagnosticsSetup();
        ESTransducerAutoFunctionsSetup* freq50k = setup.getAutoFunctionsSetup()->getFreq50kSetup();

        // On an upgrade the tuning values return to the factory defaults; with the same version,
        // the stored 30 and 31 stay.
        QCOMPARE(t1->getTvgPercentage(), upgrade ? defaultTvg : 30);
        QCOMPARE(t2->getTvgPercentage(), upgrade ? defaultTvg : 31);
        // These diagnostics defaults are given as literals because this test does not read them
        // from the factory tree.
        QCOMPARE(diagnostics->getBottomDetectionWindowWidth(), upgrade ? 1.1 : 2.5);
        QCOMPARE(diagnostics->getBottomDetectionLostBottomLimit(), upgrade ? 14 : 9);
        QCOMPARE(diagnostics->getBottomDetectionMinNumberOfNonZeroWindows(), upgrade ? 6 : 3);
        QCOMPARE(freq50k->getPowerAt50m(), upgrade ? defaultFreq50kPower : 33);
        QCOMPARE(setup.getAutoFunctionsSetup()->getFreq200k210kSetup()->getPowerAtLessThan20m(),
                 upgrade ? defaultFreq200kPower : 35);
        // Not among the first-start defaults: kept in every case.
        QCOMPARE(t1->getDraft(), 2.5);
        QCOMPARE(diagnostics->getBottomDetectionNoiseLimitingFactor(), 2.0);
        QCOMPARE(setup.getSetupSetup()->getOptionsSetup()->getVesselImage(), 2);
        if (!storedVersion.isEmpty())
            QCOMPARE(setup.getKX40Setup()->getSystemName(), QString("Bridge2"));
        // The software version becomes the running version whatever was stored.
        QCOMPARE(setup.getKX40Setup()->getSoftwareVersion(), kRunningVersion);

        const QByteArray kx40File = storedSetupFile("KX40Setup");
        if (!isJunctionBox()) {
            // On the display the KX40 file is not rewritten. So it holds the running version only
            // in the same-version row, where it was stored that way.
            QCOMPARE(kx40File.contains(kRunningVersion.toUtf8()), !upgrade);
            return;
        }
        // The junction box stored the running version and the first-start
        // values, so the next start is an ordinary one.
        QVERIFY(kx40File.contains("SoftwareVersion=" + kRunningVersion.toUtf8() + ","));
        // The first-start value reached the file: the default on an upgrade, and 30 otherwise.
        QVERIFY(storedSetupFile("TransducerSetup1").contains(
            "TvgPercentage=" + QByteArray::number(upgrade ? defaultTvg : 30) + ","));
        // A new value of 40 stored before the next start is read back unchanged, so the next start
        // applies no first-start defaults. The window width stays at what the first start stored.
        storeSetupFile("TransducerSetup1", "TvgPercentage=40");
        ESSetup next(nullptr, "ESSetup");
        QCOMPARE(next.getSetupSetup()->getTransducerSelectSetup()->getTransducerSetup1()->getTvgPercentage(), 40);
        QCOMPARE(next.getDiagnosticsSetup()->getBottomDetectionWindowWidth(), upgrade ? 1.1 : 2.5);
    }

    // Transient commands, counters and test states are reset at every start,
    // whatever their files hold; other values are kept.
    void revertedAtStart_data()
    {
        // Each row stores one field in its record's file and gives the value expected after start.
        // The last three rows are kept fields, which keep the stored value.
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QVariant>("expected");
        // The software version takes the running version, not a class default.
        QTest::newRow("software version") << "KX40Setup" << "SoftwareVersion" << "SW-X" << QVariant(kRunningVersion);
        QTest::newRow("date-time counter") << "OtherSettings" << "DateTimeReceivedCounter" << "55" << QVariant(0);
        QTest::newRow("time received") << "OtherSettings" << "TimeReceived" << "1" << QVariant(0);
        // Text commands revert to "_" and numeric ones to 0.
        QTest::newRow("setup save") << "OptionsSetup" << "SetupSave" << "Harbour" << QVariant("_");
        QTest::newRow("setup restore") << "OptionsSetup" << "SetupRestore" << "Harbour" << QVariant("_");
        QTest::newRow("available sets") << "OptionsSetup" << "AvailableSetupsList" << "a?b" << QVariant("_");
        QTest::newRow("set list request") << "OptionsSetup" << "RequestAvailableSetupsList" << "1" << QVariant(0);
        QTest::newRow("simulation") << "DiagnosticsSetup" << "SimulateDepth" << "2" << QVariant(0);
        QTest::newRow("noise self-test") << "DiagnosticsSetup" << "NoiseSelfTest" << "1" << QVariant(0);
        // The stored 1500 comes back as 2000 at start.
        QTest::newRow("start index") << "DiagnosticsSetup" << "BottomDetectionMaxStartingIndexAtLowRange" << "1500"
                                     << QVariant(2000);
        QTest::newRow("test alarm") << "DiagnosticsSetup" << "TestAlarm" << "1" << QVariant(0);
        QTest::newRow("windows counter") << "OtherSettings" << "TKA100WindowsConnectedCounter" << "3" << QVariant(0);
        QTest::newRow("auto tvg dialog") << "OtherSettings" << "AutoTvgDialog" << "1" << QVariant(0);
        QTest::newRow("new file ch1") << "HistorySetup" << "NewFileReadyCounterCh1" << "7" << QVariant(0);
        QTest::newRow("new file ch2") << "HistorySetup" << "NewFileReadyCounterCh2" << "8" << QVariant(0);
        QTest::newRow("auto sensor request") << "OptionsSetup" << "RequestDefaultAutoSensorSettings" << "1"
                                             << QVariant(0);
        QTest::newRow("auto functions") << "OptionsSetup" << "AutoFunctions" << "1" << QVariant(0);
        QTest::newRow("pulse width auto") << "OptionsSetup" << "PulseWidthAutoFunction" << "1" << QVariant(0);
        QTest::newRow("manual depth ch1") << "SnrCalibSetup" << "ManDepthCh1" << "12.50" << QVariant(0.0);
        QTest::newRow("manual depth ch2") << "SnrCalibSetup" << "ManDepthCh2" << "12.50" << QVariant(0.0);
        QTest::newRow("calibration status") << "SnrCalibSetup" << "Status" << "4" << QVariant(0);
        QTest::newRow("port test state kept") << "OtherSettings" << "NmeaPort1Status" << "2" << QVariant(2);
        QTest::newRow("frequency auto kept") << "OptionsSetup" << "FrequencyAutoFunction" << "1" << QVariant(1);
        QTest::newRow("saved calibration kept") << "SnrCalibSetup" << "Ch1LowSavedRes" << "1.0_2.0_Y_ok"
                                                << QVariant("1.0_2.0_Y_ok");
    }
    void revertedAtStart()
    {
        QFETCH(QString, record);
        QFETCH(QString, field);
        QFETCH(QString, stored);
        QFETCH(QVariant, expected);
        // The file holds only this single field, so every other field starts from its default.
        storeSetupFile(record, (field + "=" + stored).toUtf8());
        ESSetup setup(nullptr, "ESSetup");
        // findChild searches descendants by object name, so nested records such as OptionsSetup
        // are found.
        auto* owner = setup.findChild<SerializableClass*>(record);
        QVERIFY(owner);
        // The field is read by name through the Qt property system and compared as a QVariant.
        QCOMPARE(owner->property(field.toLatin1().constData()), expected);
    }

    // Idle commands are left alone without a signal; the other reverts always signal.
    void revertNotifications()
    {
        ESSetup setup(nullptr, "ESSetup");
        ESOptionsSetup* options = setup.getSetupSetup()->getOptionsSetup();
        QSignalSpy save(options, &ESOptionsSetup::SetupSaveChanged);
        QSignalSpy restore(options, &ESOptionsSetup::SetupRestoreChanged);
        QSignalSpy request(options, &ESOptionsSetup::RequestAvailableSetupsListChanged);
        QSignalSpy autoFunctions(options, &ESOptionsSetup::AutoFunctionsChanged);
        QSignalSpy noiseTest(setup.getDiagnosticsSetup(), &ESDiagnosticsSetup::NoiseSelfTestChanged);
        QSignalSpy testAlarm(setup.getDiagnosticsSetup(), &ESDiagnosticsSetup::TestAlarmChanged);
        QSignalSpy version(setup.getKX40Setup(), &ESKX40Setup::SoftwareVersionChanged);

        // SetupRestore is set so the revert has a value to change, and the spy is cleared so it
        // counts only the revert.
        options->setSetupRestore("Harbour");
        restore.clear();
        setup.revertSomeSettingsToDefaultValues();
        // SetupSave, RequestAvailableSetupsList and NoiseSelfTest are already idle here, so
        // reverting them emits nothing.
        QCOMPARE(save.count(), 0);
        QCOMPARE(restore.count(), 1);
        // The restore signal carries the idle value "_".
        QCOMPARE(restore.at(0).at(0).toString(), QString("_"));
        QCOMPARE(request.count(), 0);
        QCOMPARE(noiseTest.count(), 0);
        // AutoFunctions, TestAlarm and the software version each emit once on revert, though
        // nothing changed them before.
        QCOMPARE(autoFunctions.count(), 1);
        QCOMPARE(testAlarm.count(), 1);
        QCOMPARE(version.count(), 1);
    }

    // Defaults make the second channel silent, announcing only Ch2PingingOn.
    void defaultsSilenceTheSecondChannel()
    {
        ESSetup setup(nullptr, "ESSetup");
        ESTestScreenSetup* testScreen = setup.getTestScreenSetup();
        // Both fields are set to 0 first, so setDifferentDefaultValues visibly changes them.
        testScreen->setCh2PingingOn(0);
        testScreen->setCh2PingingOnBeforeStandby(0);
        QSignalSpy pinging(testScreen, &ESTestScreenSetup::Ch2PingingOnChanged);
        QSignalSpy beforeStandby(testScreen, &ESTestScreenSetup::Ch2PingingOnBeforeStandbyChanged);
        setup.setDifferentDefaultValues();
        QCOMPARE(testScreen->getCh2PingingOn(), 1);
        QCOMPARE(testScreen->getCh2PingingOnBeforeStandby(), 1);
        // Both fields return to 1, but only Ch2PingingOn emits a signal.
        QCOMPARE(pinging.count(), 1);
        QCOMPARE(beforeStandby.count(), 0);
    }
};

// The junction box keeps its serial number in a store of its own and agrees
// it with the setup at every start.
class ESSetupSerialNumberTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { clearBoard(); }

    void reconciliation_data()
    {
        QTest::addColumn<QByteArray>("store");      // serial-number file, empty: none
        QTest::addColumn<QByteArray>("setupFile");  // KX40SerialNumber in the setup file, empty: none
        QTest::addColumn<QByteArray>("oldDisplay"); // older display setup file, empty: none
        QTest::addColumn<uint>("expected");
        // With no store, the number comes from the setup file.
        QTest::newRow("setup file only") << QByteArray() << QByteArray("12345") << QByteArray() << 12345u;
        // A number in the store takes precedence over the setup file.
        QTest::newRow("store wins over the setup file") << QByteArray("777") << QByteArray("12345") << QByteArray()
                                                        << 777u;
        // The older display file at /opt/CU_DisplaySetup.txt uses the key SerialNumber.
        QTest::newRow("older display file") << QByteArray() << QByteArray() << QByteArray("SerialNumber=4711")
                                            << 4711u;
        // When no source holds a number, the result is 99999.
        QTest::newRow("nothing anywhere") << QByteArray() << QByteArray() << QByteArray() << 99999u;
    }
    void reconciliation()
    {
        QFETCH(QByteArray, store);
        QFETCH(QByteArray, setupFile);
        QFETCH(QByteArray, oldDisplay);
        QFETCH(uint, expected);
        // clearBoard leaves files directly under /opt, so the older display file is removed here
        // to keep one row's file from reaching the next.
        QFile::remove(RootPath::resolve("/opt/CU_DisplaySetup.txt"));
        if (!store.isEmpty())
            QVERIFY(EsTest::writeBoardFile("/opt/Serial_Number/Serial_Number.txt", store));
        if (!setupFile.isEmpty())
            storeSetupFile("KX40Setup", "SoftwareVersion=SW-Q442_1.1.0.9,KX40SerialNumber=" + setupFile);
        if (!oldDisplay.isEmpty())
            QVERIFY(EsTest::writeBoardFile("/opt/CU_DisplaySetup.txt", oldDisplay));
        // The reload after writing makes the controller read this row's store before the tree is
        // built.
        SerialNumberController::instance().reload();

        ESSetup setup(nullptr, "ESSetup");
        QCOMPARE(setup.getKX40Setup()->getKX40SerialNumber(), expected);
        QCOMPARE(SerialNumberController::instance().currentSerialNumber(), expected);
        // When a number was found, the store is rewritten with it as plain digits; for 99999 the
        // store is not checked.
        if (expected != 99999u)
            QCOMPARE(EsTest::readBoardFile("/opt/Serial_Number/Serial_Number.txt"), QByteArray::number(expected));
        // The setup file gets the reconciled number, followed by the field separator.
        QVERIFY(storedSetupFile("KX40Setup").contains("KX40SerialNumber=" + QByteArray::number(expected) + ","));
    }
};

ES_TEST(ESSetupTest)
ES_TEST_JUNCTIONBOX(ESSetupSerialNumberTest)
#include "essetuptest.moc"
