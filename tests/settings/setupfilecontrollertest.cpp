/*
 * Tests the saving, listing and restoring of named sets of the shared junction-box setup in a
 * folder on a USB stick. Each case fakes the stick by writing a mount table that the storage
 * controller rescans, then builds a SetupFileController over it. The controller is driven either
 * directly through saveJbSetups and loadJbSetups, or through the options fields SetupSave and
 * RequestAvailableSetupsList, which it reacts to. Outcomes are read from the setupSaved and
 * setupRestored signals, which carry the set name and a success flag, and from the texts sent
 * through the shared emitter. The ESDataClass setup is global state, so initTestCase records the
 * fields the cases change and cleanupTestCase writes them back.
 */
#include "hardware/esstoragedevicecontroller.h"
#include "heldthreadpool.h"
#include "mainthreadwatch.h"
#include "nmea/signalemitter.h"
#include "settings/esdataclass.h"
#include "settings/esalertsetup.h"
#include "settings/esdiagnosticssetup.h"
#include "settings/eshistorysetup.h"
#include "settings/estestscreensetup.h"
#include "settings/maintenancepassword.h"
#include "settings/eskx40setup.h"
#include "settings/esoptionssetup.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/setupfilecontroller.h"
#include "slowflush.h"
#include "system/rootpath.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

namespace {
// Folder where saved sets are expected on the stick. Its tail matches the "/Saved_Setup_Files/"
// folder each controller below is given, and each set is a subfolder named after the set.
const QString kSets = "/media/usb0/korvane/TKA100_99999/Saved_Setup_Files/";

ESSetup* setup()
{
    return ESDataClass::instance()->getESSetup();
}

ESOptionsSetup* options()
{
    return setup()->getSetupSetup()->getOptionsSetup();
}

// Fakes the stick appearing or going away. The mount table always lists the root partition, and
// lists a vfat device on /media/usb0 only when present is true. The mount point is created first
// so it exists under RootPath. The short wait lets queued deliveries from checkForDevices run
// before the controller is built.
void mountStick(ESStorageDeviceController& storage, bool present)
{
    QByteArray table = "/dev/mmcblk0p2 / ext4 rw 0 0\n";
    if (present) {
        QDir().mkpath(RootPath::resolve("/media/usb0"));
        table += "/dev/sda1 /media/usb0 vfat rw 0 0\n";
    }
    QVERIFY(EsTest::writeBoardFile("/etc/mtab", table));
    storage.checkForDevices();
    QTest::qWait(50);
}

// Waits for the outcome (name, success) of a set asked for: a set is written
// off the main thread, and reported once it is whole.
bool succeeded(QSignalSpy& outcome, const QString& name)
{
    // A failure can be reported before the request call returns, so the wait of up to 30 s is made
    // only when nothing has arrived yet. Only the first emission is checked.
    if (outcome.isEmpty() && !outcome.wait(30000))
        return false;
    return outcome.first().at(0).toString() == name && outcome.first().at(1).toBool();
}

bool saveSet(SetupFileController& controller, const QString& name)
{
    QSignalSpy saved(&controller, &SetupFileController::setupSaved);
    controller.saveJbSetups(name);
    return succeeded(saved, name);
}

bool restoreSet(SetupFileController& controller, const QString& name)
{
    QSignalSpy restored(&controller, &SetupFileController::setupRestored);
    controller.loadJbSetups(name);
    return succeeded(restored, name);
}

// Collects the first argument of each emission, which is the text that was sent.
QStringList sentTexts(const QSignalSpy& spy)
{
    QStringList texts;
    for (const QList<QVariant>& args : spy)
        texts << args.at(0).toString();
    return texts;
}
} // namespace

// Named setup sets on the USB stick: save, list and restore, with the set
// name checked before it becomes a folder name.
class SetupFileControllerTest : public QObject
{
    Q_OBJECT
private slots:
    // Records the values the cases overwrite, so that cleanupTestCase can put them back for later
    // test classes.
    void initTestCase()
    {
        m_mode = setup()->getHistorySetup()->getMode();
        m_ip = setup()->getKX40Setup()->getIP();
        m_list = options()->getAvailableSetupsList();
    }

    void cleanupTestCase()
    {
        setup()->getHistorySetup()->setMode(m_mode);
        setup()->getKX40Setup()->setIP(m_ip);
        options()->setAvailableSetupsList(m_list);
    }

    // Removing /media wipes the stick folder and any sets left by earlier cases, so listing and
    // overwriting start empty. History mode 0 and this IP give the restore cases known values to
    // compare against.
    void init()
    {
        QDir(RootPath::resolve("/media")).removeRecursively();
        setup()->getHistorySetup()->setMode(0);
        setup()->getKX40Setup()->setIP("192.168.1.10");
    }

    // Setting SetupSave to a name is itself the request to save. Afterwards the field falls back
    // to "_", and that reset is sent exactly once.
    void saveThroughTheRequest()
    {
        ESStorageDeviceController storage;
        mountStick(storage, true);
        SetupFileController controller(&storage, LogToDevice_USB, "/Saved_Setup_Files/");
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        QSignalSpy saved(&controller, &SetupFileController::setupSaved);
        options()->setSetupSave("Harbour1");
        QTRY_COMPARE(saved.size(), 1);
        QVERIFY(saved.at(0).at(1).toBool());
        QCOMPARE(options()->getSetupSave(), QString("_"));
        // Matches a sent text that ends in ",SetupSave(<digits>)=_".
        QVERIFY(sentTexts(sent).filter(QRegularExpression(",SetupSave\\(\\d+\\)=_$")).size() == 1);
        const QStringList files = QDir(RootPath::resolve(kSets + "Harbour1")).entryList(QDir::Files);
        QVERIFY(files.contains("JB_HistorySetup.txt"));
        QVERIFY(files.contains("JB_OptionsSetup.txt"));
        // Hidden folders are listed too, so the new set must be the only folder of any kind there.
        QCOMPARE(QDir(RootPath::resolve(kSets)).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList("Harbour1"));
    }

    // "_" is the idle mark: saving or loading it sends no text and reports no outcome.
    void idleMarkDoesNothing()
    {
        ESStorageDeviceController storage;
        mountStick(storage, true);
        SetupFileController controller(&storage, LogToDevice_USB, "/Saved_Setup_Files/");
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        QSignalSpy saved(&controller, &SetupFileController::setupSaved);
        controller.saveJbSetups("_");
        controller.loadJbSetups("_");
        QCOMPARE(sent.size(), 0);
        QCOMPARE(saved.size(), 0);
    }

    // Each row is a stick state or a set name that must make both save and restore fail. "../../x"
    // would leave the set folder, and the remaining names fail the name check.
    void failuresAreReported_data()
    {
        QTest::addColumn<bool>("stick");
        QTest::addColumn<QString>("name");
        QTest::newRow("no stick") << false << "Harbour";
        QTest::newRow("climbs out of the folder") << true << "../../x";
        QTest::newRow("too short") << true << "a";
        QTest::newRow("editor pattern's extra characters") << true << "ab^_";
    }

    void failuresAreReported()
    {
        QFETCH(bool, stick);
        QFETCH(QString, name);
        ESStorageDeviceController storage;
        mountStick(storage, stick);
        SetupFileController controller(&storage, LogToDevice_USB, "/Saved_Setup_Files/");
        QSignalSpy saved(&controller, &SetupFileController::setupSaved);
        QSignalSpy restored(&controller, &SetupFileController::setupRestored);
        controller.saveJbSetups(name);
        controller.loadJbSetups(name);
        // The counts are checked with no waiting, so both failures are reported during the calls
        // themselves.
        QCOMPARE(saved.size(), 1);
        QVERIFY(!saved.at(0).at(1).toBool());
        QCOMPARE(restored.size(), 1);
        QVERIFY(!restored.at(0).at(1).toBool());
        // Neither the unit folder nor the root may gain an "x" folder from the climbing name.
        QVERIFY(!QDir(RootPath::resolve("/media/usb0/korvane/TKA100_99999/x")).exists());
        QVERIFY(!QDir(RootPath::resolve("/x")).exists());
    }

    // Saves with history mode 1, then changes the mode and the KX40 IP before restoring. The mode
    // comes back as 1, while the IP keeps its new value, so that field is left out of a restore.
    void restoreKeepsExcludedAndReachesTheDisplayWhole()
    {
        ESStorageDeviceController storage;
        mountStick(storage, true);
        SetupFileController controller(&storage, LogToDevice_USB, "/Saved_Setup_Files/");
        setup()->getHistorySetup()->setMode(1);
        QVERIFY(saveSet(controller, "Dock"));
        setup()->getHistorySetup()->setMode(0);
        setup()->getKX40Setup()->setIP("10.0.0.7");
        QSignalSpy whole(SerializableClass::emitter(), &SignalEmitter::signalSerializedSetupAndDestinationSfis);
        QSignalSpy single(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        QVERIFY(restoreSet(controller, "Dock"));
        QCOMPARE(setup()->getHistorySetup()->getMode(), 1);
        QCOMPARE(setup()->getKX40Setup()->getIP(), QString("10.0.0.7"));
        QCOMPARE(whole.size(), 1);
        // A restore sends the setup as one whole text, and the string list in its second argument
        // is empty.
        QVERIFY(whole.at(0).at(1).toStringList().isEmpty());
        // Stamped single texts carry the fields the display would keep against a whole text.
        QCOMPARE(sentTexts(single).filter(QRegularExpression("HistorySetup,Mode\\(\\d+\\)=1$")).size(), 1);
        // The restore field is also back at the idle mark after the restore.
        QCOMPARE(options()->getSetupRestore(), QString("_"));
    }

    // A set carries settings only: a set saved in standby, simulating, with a
    // restore command, other secrets or a number no field may hold restores
    // the settings and nothing else, and the unit keeps them after a restart.
    void restoreTakesSettingsOnly()
    {
        ESStorageDeviceController storage;
        mountStick(storage, true);
        SetupFileController controller(&storage, LogToDevice_USB, "/Saved_Setup_Files/");
        ESKX40Setup* unit = setup()->getKX40Setup();
        ESDiagnosticsSetup* diagnostics = setup()->getDiagnosticsSetup();
        ESTestScreenSetup* screen = setup()->getTestScreenSetup();
        // Values that the edited files try to change are recorded here, so the checks after the
        // restore can show they held.
        const QString hash = unit->getMaintenancePasswordHash();
        const QString trusted = unit->getAlwaysAcceptedSFI();
        const int mode = unit->getSystemInNormalOrStandbyMode();
        const double shallow = setup()->getAlertSetup()->getAlarmShallow();
        ESHistorySetup* history = setup()->getHistorySetup();
        // The history folder must exist for the restored settings to be written back as the unit's
        // own files.
        QVERIFY(QDir().mkpath(history->directory()));
        setup()->getHistorySetup()->setMode(1);
        QVERIFY(saveSet(controller, "Sea"));
        setup()->getHistorySetup()->setMode(0);
        const QString folder = kSets + "Sea/";
        QByteArray kx40 = EsTest::readBoardFile(folder + "JB_KX40Setup.txt");
        // Edits the saved KX40 file: it flips the standby mode (0 becomes 1, 1 becomes 0), sets
        // the restore command, changes AlwaysAcceptedSFI and swaps the stored password hash for
        // one made from another password.
        kx40.replace("SystemInNormalOrStandbyMode=" + QByteArray::number(mode),
                     "SystemInNormalOrStandbyMode=" + QByteArray::number(1 - mode))
            .replace("RestoreAllSetups=0", "RestoreAllSetups=1")
            .replace("AlwaysAcceptedSFI=" + trusted.toLatin1(), "AlwaysAcceptedSFI=AB1234")
            .replace(hash.toLatin1(), MaintenancePassword::hashed("harbour7").toLatin1());
        QVERIFY(EsTest::writeBoardFile(folder + "JB_KX40Setup.txt", kx40));
        QByteArray diagnosticsFile = EsTest::readBoardFile(folder + "JB_DiagnosticsSetup.txt");
        // Checking that the field is present first ensures the replace really changes the file.
        QVERIFY(diagnosticsFile.contains("SimulateDepth=0,"));
        QVERIFY(EsTest::writeBoardFile(folder + "JB_DiagnosticsSetup.txt",
                                       diagnosticsFile.replace("SimulateDepth=0,", "SimulateDepth=2,")));
        QByteArray screenFile = EsTest::readBoardFile(folder + "JB_TestScreenSetup.txt");
        QVERIFY(EsTest::writeBoardFile(folder + "JB_TestScreenSetup.txt",
                                       screenFile.replace("Ch1PingingOn=0,", "Ch1PingingOn=1,")));
        QByteArray alerts = EsTest::readBoardFile(folder + "JB_AlertSetup.txt");
        QVERIFY(alerts.contains("AlarmShallow="));
        // Puts "nan" in place of the AlarmShallow value, a number no field may hold.
        QVERIFY(EsTest::writeBoardFile(
            folder + "JB_AlertSetup.txt",
            QString::fromLatin1(alerts).replace(QRegularExpression("AlarmShallow=[^,]*"), "AlarmShallow=nan").toLatin1()));
        const int pinging = screen->getCh1PingingOn();
        // These spies show that the command and the simulation never took the forbidden values,
        // not even for a moment during the restore.
        QSignalSpy restoreCommand(unit, &ESKX40Setup::RestoreAllSetupsChanged);
        QSignalSpy simulation(diagnostics, &ESDiagnosticsSetup::SimulateDepthChanged);

        QVERIFY(restoreSet(controller, "Sea"));

        QCOMPARE(setup()->getHistorySetup()->getMode(), 1);
        QCOMPARE(unit->getSystemInNormalOrStandbyMode(), mode);
        QCOMPARE(unit->getRestoreAllSetups(), 0);
        QVERIFY(!restoreCommand.contains(QList<QVariant>{1}));
        QCOMPARE(unit->getAlwaysAcceptedSFI(), trusted);
        QCOMPARE(unit->getMaintenancePasswordHash(), hash);
        QCOMPARE(diagnostics->getSimulateDepth(), 0);
        QVERIFY(!simulation.contains(QList<QVariant>{2}));
        QCOMPARE(screen->getCh1PingingOn(), pinging);
        QCOMPARE(setup()->getAlertSetup()->getAlarmShallow(), shallow);
        // The restored settings are the unit's own files now.
        QFile stored(history->directory() + history->fileName());
        QVERIFY(stored.open(QIODevice::ReadOnly));
        // Mode=1 must be a whole field, bounded by commas or by the ends of the text.
        QVERIFY(QString::fromUtf8(stored.readAll()).contains(QRegularExpression("(^|,)Mode=1(,|$)")));
    }

    // A save under an existing name replaces the folder, so a file left from an earlier set does
    // not survive.
    void saveReplacesASetWhole()
    {
        ESStorageDeviceController storage;
        mountStick(storage, true);
        SetupFileController controller(&storage, LogToDevice_USB, "/Saved_Setup_Files/");
        QVERIFY(EsTest::writeBoardFile(kSets + "Dock/JB_Stale.txt", "old"));
        QVERIFY(saveSet(controller, "Dock"));
        QVERIFY(!QFile::exists(RootPath::resolve(kSets + "Dock/JB_Stale.txt")));
        QVERIFY(QFile::exists(RootPath::resolve(kSets + "Dock/JB_HistorySetup.txt")));
    }

    // A set written to a slow stick (each flush 200 ms, some five seconds
    // for the set) leaves the main thread to its work: the watchdog over it,
    // with a limit well under the set's time, stays quiet, and the outcome
    // comes when the set is whole.
    void saveToASlowStickLeavesTheMainThreadFree()
    {
        ESStorageDeviceController storage;
        mountStick(storage, true);
        SetupFileController controller(&storage, LogToDevice_USB, "/Saved_Setup_Files/");
        QSignalSpy saved(&controller, &SetupFileController::setupSaved);
        // Every flush is delayed by 200 ms, and the watch fires if the main thread is blocked for
        // more than 2000 ms.
        SlowFlush slowStick(200);
        MainThreadWatch watch({}, 2000);
        options()->setSetupSave("Harbour2");
        QTRY_COMPARE_WITH_TIMEOUT(saved.size(), 1, 60000);
        QVERIFY(!watch.stalled());
        QVERIFY(saved.at(0).at(1).toBool());
        // Every file of the set went through the slow flush.
        const int files = QDir(RootPath::resolve(kSets + "Harbour2")).entryList(QDir::Files).size();
        // At least 21 files at 200 ms each is over 4 s, well past the watch limit, so if the set
        // had been written on the main thread, stalled() would be true. The count check shows that
        // each file actually went through the slow flush.
        QVERIFY2(files > 20 && slowStick.count() >= files, qPrintable(QStringLiteral("%1 files, %2 flushes")
                                                                           .arg(files)
                                                                           .arg(slowStick.count())));
    }

    // A restore asked while a set is still being written waits for it, and
    // reads the set just saved.
    void restoreWaitsForTheSaveBeforeIt()
    {
        ESStorageDeviceController storage;
        mountStick(storage, true);
        SetupFileController controller(&storage, LogToDevice_USB, "/Saved_Setup_Files/");
        QSignalSpy saved(&controller, &SetupFileController::setupSaved);
        QSignalSpy restored(&controller, &SetupFileController::setupRestored);
        {
            // While the pool is held, background work does not run, so neither outcome can arrive.
            // Leaving the block releases the pool.
            HeldThreadPool slowStick;
            setup()->getHistorySetup()->setMode(1);
            controller.saveJbSetups("Quay");
            // The mode is changed after the save is requested but before that save can run. A
            // restored mode of 1 therefore shows that the save took its values at request time and
            // that the restore ran after it.
            setup()->getHistorySetup()->setMode(0);
            controller.loadJbSetups("Quay");
            QCOMPARE(saved.size(), 0);
            QCOMPARE(restored.size(), 0);
        }
        QTRY_COMPARE(restored.size(), 1);
        QCOMPARE(saved.size(), 1);
        QVERIFY(restored.at(0).at(1).toBool());
        QCOMPARE(setup()->getHistorySetup()->getMode(), 1);
    }

    // The answer joins the set names with "?", sorted ignoring case. No sets, or no stick, gives
    // "?". Folders whose names fail the name check, such as "my set" and "a?b", are left out.
    void listOfSets_data()
    {
        QTest::addColumn<bool>("stick");
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("answer");
        QTest::newRow("sorted ignoring case") << true << QStringList({"gamma", "Alpha", "beta"}) << "Alpha?beta?gamma";
        QTest::newRow("one") << true << QStringList({"Dock"}) << "Dock";
        QTest::newRow("none") << true << QStringList() << "?";
        QTest::newRow("hand-made folders left out") << true << QStringList({"my set", "a?b", "Dock"}) << "Dock";
        QTest::newRow("no stick") << false << QStringList({"Dock"}) << "?";
    }

    void listOfSets()
    {
        QFETCH(bool, stick);
        QFETCH(QStringList, folders);
        QFETCH(QString, answer);
        // Folders are made before mounting, so they are already there when the list is asked for.
        for (const QString& folder : folders)
            QDir().mkpath(RootPath::resolve(kSets + folder));
        ESStorageDeviceController storage;
        mountStick(storage, stick);
        SetupFileController controller(&storage, LogToDevice_USB, "/Saved_Setup_Files/");
        // Starts from the idle mark, so that the change to the answer can be seen, including the
        // "?" answer.
        options()->setAvailableSetupsList("_");
        QSignalSpy sent(SerializableClass::emitter(), &SignalEmitter::signalEmitString);
        // Setting the request to 1 asks for the list, and the field drops back to 0 afterwards.
        options()->setRequestAvailableSetupsList(1);
        QTRY_COMPARE(options()->getAvailableSetupsList(), answer);
        QCOMPARE(options()->getRequestAvailableSetupsList(), 0);
        // The list is sent exactly once, and it is the last text sent.
        QCOMPARE(sentTexts(sent).filter(",AvailableSetupsList(").size(), 1);
        QVERIFY(sentTexts(sent).last().endsWith("=" + answer));
    }

private:
    // Values recorded by initTestCase and restored by cleanupTestCase.
    int m_mode = 0;
    QString m_ip;
    QString m_list;
};

ES_TEST_JUNCTIONBOX(SetupFileControllerTest)
#include "setupfilecontrollertest.moc"
