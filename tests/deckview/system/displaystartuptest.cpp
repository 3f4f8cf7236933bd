#include "keelboxrun.h"
#include "ptypair.h"
#include "recordingcommandrunner.h"
#include "testhelpers.h"
#include "testregistry.h"

#include "hardware/esstoragedevicecontroller.h"
#include "nmea/signalemitter.h"
#include "screens/basescreen.h"
#include "screens/runtimescreens.h"
#include "settings/esdataclass.h"
#include "settings/eslocalsetup.h"
#include "settings/esruntimescreensetup.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/estestscreensetup.h"
#include "settings/estransducerselectsetup.h"
#include "settings/estransducersetup.h"
#include "settings/serializationcontroller.h"
#include "settings/setupfilecontroller.h"
#include "settings/watchdog.h"
#include "settings/watchdogsingletonwrapper.h"
#include "system/rootpath.h"
#include "system/tkasystem.h"

#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {
// The display sends to the junction box's port of the local group.
const QHostAddress kLocalGroup(QStringLiteral("239.192.0.9"));
const quint16 kJunctionBoxPort = 60010;

int countContaining(const QList<QByteArray>& datagrams, const QByteArray& text)
{
    int count = 0;
    for (const QByteArray& datagram : datagrams)
        count += datagram.count(text);
    return count;
}

// The runtime page the display shows after its start, the first.
ESRuntimeScreenSetup* shownPage()
{
    return ESDataClass::instance()->getESLocalSetup()->getRuntimeScreenSetupA();
}

// The display started as when its junction box is started apart.
std::unique_ptr<TkaSystem> startedApart()
{
    qputenv("DEBUG_SEPARATELY", "1");
    std::unique_ptr<TkaSystem> display;
    HardwareTest::captureLog([&] {
        display = std::make_unique<TkaSystem>();
        display->start(QString(), false, false);
    });
    return display;
}

// A "faster" command of the junction box with its stamp.
QString fasterCommand(qint64 stamp)
{
    ESTestScreenSetup* testScreen = ESDataClass::instance()->getESSetup()->getTestScreenSetup();
    return testScreen->SerializableClass::serializeSingleProperty("ChangePicSpeedOnScreen", 1)
        .replace("=", QStringLiteral("(%1)=").arg(stamp));
}

// The runtime page shown of the current system's pages.
int shownPageIndex(const TkaSystem& display)
{
    QWidget* system = display.baseScreen()->runtimeScreens()->getStack()->currentWidget();
    auto* pages = system ? system->findChild<QStackedWidget*>() : nullptr;
    return pages ? pages->currentIndex() : -1;
}

// What the junction box sends when it restores a set from its stick, in
// order: the set is saved and restored here by the junction box's own
// controller, and each single text gets a stamp as the junction box's do.
QStringList restoreTexts(const QString& name)
{
    QByteArray mounts = "/dev/mmcblk0p2 / ext4 rw 0 0\n";
    QDir().mkpath(RootPath::resolve(QStringLiteral("/media/usb0")));
    mounts += "/dev/sda1 /media/usb0 vfat rw 0 0\n";
    if (!EsTest::writeBoardFile(QStringLiteral("/etc/mtab"), mounts))
        return {};
    ESStorageDeviceController storage;
    storage.checkForDevices();
    SetupFileController controller(&storage, LogToDevice_USB, QStringLiteral("/Saved_Setup_Files/"));
    QSignalSpy saved(&controller, &SetupFileController::setupSaved);
    controller.saveJbSetups(name);
    // A set is written off the main thread; a restore is told at once.
    if ((saved.isEmpty() && !saved.wait(30000)) || !saved.first().at(1).toBool())
        return {};

    // Stamps above those of the commands before.
    QStringList texts;
    qint64 stamp = 500000;
    QObject receiver;
    QObject::connect(SerializableClass::emitter(), &SignalEmitter::signalEmitString, &receiver,
                     [&](const QString& text) {
                         texts << QString(text).insert(text.indexOf('='), QStringLiteral("(%1)").arg(++stamp));
                     });
    QObject::connect(SerializableClass::emitter(), &SignalEmitter::signalSerializedSetupAndDestinationSfis,
                     &receiver, [&](const QString& text, const QStringList&) { texts << text; });
    QSignalSpy restored(&controller, &SetupFileController::setupRestored);
    controller.loadJbSetups(name);
    if ((restored.isEmpty() && !restored.wait(30000)) || !restored.first().at(1).toBool())
        return {};
    return texts;
}
}

// The display's start as its program runs it: the junction box started
// unless the developer starts it apart, the start announced once on the
// local group, and the main thread under the watchdog.
class DisplayStartUpTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ES_REQUIRE_PRIVATE_NETWORK(KeelboxRun::prepareNetwork());
        m_otherWatchdog = WatchdogSingletonWrapper::instance().installedWatchdog();
        if (m_otherWatchdog)
            WatchdogSingletonWrapper::instance().clearWatchdog(m_otherWatchdog);
        // The display's own watchdog runs in this process: on an overloaded
        // machine its main-thread limit would end the whole test program
        // without a word. Its kill is the watchdog's own test; here a stall
        // is said, and a real hang still ends at the test's time-out.
        Watchdog::setExitHook([](int) {
            std::fputs("The display's watchdog found the main thread stalled past its limit\n", stderr);
        });
    }

    void cleanupTestCase()
    {
        if (m_otherWatchdog && !WatchdogSingletonWrapper::instance().installedWatchdog())
            WatchdogSingletonWrapper::instance().setWatchdog(m_otherWatchdog);
        qunsetenv("DEBUG_SEPARATELY");
        Watchdog::setExitHook({});
    }

    void startUp_data()
    {
        QTest::addColumn<bool>("separately");
        QTest::newRow("starts its junction box") << false;
        QTest::newRow("junction box started apart") << true;
    }
    void startUp()
    {
        QFETCH(bool, separately);
        if (separately)
            qputenv("DEBUG_SEPARATELY", "1");
        else
            qunsetenv("DEBUG_SEPARATELY");
        RecordingCommandRunner runner;
        KeelboxRun::GroupListener junctionBoxPort(kLocalGroup, kJunctionBoxPort, QStringLiteral("lo"));
        std::unique_ptr<TkaSystem> display;
        const QStringList log = HardwareTest::captureLog([&] {
            display = std::make_unique<TkaSystem>();
            display->start(QString(), false, false);
            // The registration reaches the watchdog's thread queued.
            HardwareTest::runFor(1500);
        });

        QStringList started;
        for (const RecordingCommandRunner::Call& call : runner.calls) {
            if (call.detached)
                started << call.program;
        }
        const QString junctionBox = RootPath::resolve(QStringLiteral("/opt/keelbox"));
        QCOMPARE(started.contains(junctionBox), !separately);
        QCOMPARE(log.contains(QStringLiteral("Start JB app!")), separately);

        QCOMPARE(QThread::currentThread()->objectName(), QStringLiteral("Main thread"));
        QVERIFY2(log.contains(QStringLiteral("Watchdog register thread: Main thread")), qPrintable(log.join('\n')));

        // Once, however long the display runs.
        HardwareTest::runFor(1500);
        QCOMPARE(countContaining(junctionBoxPort.take(), QByteArrayLiteral("PZRWDEVSTART")), 1);
        HardwareTest::captureLog([&] { display.reset(); });
    }

    // The junction box keeps its last page or picture-speed command in its
    // setup, and every whole setup it sends restates it (after an outage, one
    // per pairing request queued meanwhile, all at once): only a command
    // received as such steps the screen, and the start-up announcement of
    // every setting does not either.
    void remoteScreenCommandsAfterStartUp()
    {
        RecordingCommandRunner runner;
        ESSetup* setup = ESDataClass::instance()->getESSetup();
        // A "slower" command carried out some time ago.
        ESTestScreenSetup* testScreen = setup->getTestScreenSetup();
        testScreen->setChangePicSpeedOnScreen(0);
        shownPage()->setPicSpeed(3);
        std::unique_ptr<TkaSystem> display = startedApart();
        QCOMPARE(shownPage()->getPicSpeed(), 3);

        SerializationController* link = SerializationController::instance();
        const QString completeSetup = setup->serializePropertiesWithoutSending();
        HardwareTest::captureLog([&] {
            for (int answer = 0; answer < 8; ++answer)
                link->deserializeData(completeSetup);
        });
        QVERIFY(link->isCompleteSetupAccepted());
        QCOMPARE(shownPage()->getPicSpeed(), 3);

        // A new "faster" command from the junction box steps the shown page's
        // picture speed once.
        const QString faster = fasterCommand(95000);
        HardwareTest::captureLog([&] { link->deserializeData(faster); });
        QCOMPARE(shownPage()->getPicSpeed(), 4);
        HardwareTest::captureLog([&] { display.reset(); });
    }

    // A set restored on the junction box restates every setting to the
    // display, but not its last page and picture-speed commands: the screen
    // stays as it was, and the next command steps it once.
    void restoreOfASetLeavesTheScreen()
    {
        RecordingCommandRunner runner;
        ESSetup* setup = ESDataClass::instance()->getESSetup();
        // "Slower" and "page to the right", carried out some time ago.
        ESTestScreenSetup* testScreen = setup->getTestScreenSetup();
        testScreen->setChangePicSpeedOnScreen(0);
        testScreen->setChangePageOnScreen(1);
        shownPage()->setPicSpeed(3);
        // Both transducers connected: the page of each is shown, and a page
        // command would turn to the other.
        setup->getSetupSetup()->getTransducerSelectSetup()->getTransducerSetup2()->setPosition(1);
        std::unique_ptr<TkaSystem> display = startedApart();
        const int page = shownPageIndex(*display);
        SerializationController* link = SerializationController::instance();
        const QString completeSetup = setup->serializePropertiesWithoutSending();
        HardwareTest::captureLog([&] { link->deserializeData(completeSetup); });
        QVERIFY(link->isCompleteSetupAccepted());

        QStringList restore;
        HardwareTest::captureLog([&] { restore = restoreTexts(QStringLiteral("Harbour1")); });
        QVERIFY(restore.size() > 100);
        QVERIFY(!restore.filter(QRegularExpression("SingleProperty,.*,TvgPercentage\\(")).isEmpty());
        HardwareTest::captureLog([&] {
            for (const QString& text : qAsConst(restore))
                link->deserializeData(text);
        });
        QCOMPARE(shownPageIndex(*display), page);
        QCOMPARE(shownPage()->getPicSpeed(), 3);

        const QString faster = fasterCommand(995000);
        HardwareTest::captureLog([&] { link->deserializeData(faster); });
        QCOMPARE(shownPageIndex(*display), page);
        QCOMPARE(shownPage()->getPicSpeed(), 4);
        HardwareTest::captureLog([&] { display.reset(); });
    }

private:
    Watchdog* m_otherWatchdog = nullptr;
};

ES_TEST_DISPLAY(DisplayStartUpTest)
#include "displaystartuptest.moc"
