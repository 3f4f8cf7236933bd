#include "keelboxrun.h"
#include "ptypair.h"
#include "recordingcommandrunner.h"
#include "testregistry.h"

#include "settings/esdataclass.h"
#include "settings/eslocalsetup.h"
#include "settings/esruntimescreensetup.h"
#include "settings/essetup.h"
#include "settings/estestscreensetup.h"
#include "settings/serializationcontroller.h"
#include "settings/watchdog.h"
#include "settings/watchdogsingletonwrapper.h"
#include "system/rootpath.h"
#include "system/tkasystem.h"

#include <QSignalSpy>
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
        qputenv("DEBUG_SEPARATELY", "1");
        RecordingCommandRunner runner;
        ESSetup* setup = ESDataClass::instance()->getESSetup();
        // A "slower" command carried out some time ago.
        ESTestScreenSetup* testScreen = setup->getTestScreenSetup();
        testScreen->setChangePicSpeedOnScreen(0);
        shownPage()->setPicSpeed(3);
        std::unique_ptr<TkaSystem> display;
        HardwareTest::captureLog([&] {
            display = std::make_unique<TkaSystem>();
            display->start(QString(), false, false);
        });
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
        const QString faster = testScreen->SerializableClass::serializeSingleProperty("ChangePicSpeedOnScreen", 1)
                                   .replace("=", "(95000)=");
        HardwareTest::captureLog([&] { link->deserializeData(faster); });
        QCOMPARE(shownPage()->getPicSpeed(), 4);
        HardwareTest::captureLog([&] { display.reset(); });
    }

private:
    Watchdog* m_otherWatchdog = nullptr;
};

ES_TEST_DISPLAY(DisplayStartUpTest)
#include "displaystartuptest.moc"
