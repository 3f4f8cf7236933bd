#include "keelboxrun.h"
#include "ptypair.h"
#include "testregistry.h"

#include "alerts/alertenums.h"
#include "echogram/echosounderdatabuffer.h"
#include "echogram/multiplees_transducersbuffer.h"
#include "settings/es_alerts.h"
#include "settings/esdataclass.h"
#include "settings/esruntime.h"
#include "settings/serializablealertinfo.h"
#include "settings/watchdogsingletonwrapper.h"
#include "system/commandrunner.h"
#include "system/dryruncommandrunner.h"
#include "system/rootpath.h"
#include "system/tkasystem.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <functional>
#include <memory>

using namespace KeelboxRun;

namespace {

const double kBottom = 35.0;
const double kTolerance = 0.1001;

ESRuntime* runtime()
{
    return ESDataClass::instance()->getESRuntime();
}

bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (condition())
            return true;
        QTest::qWait(100);
    }
    return condition();
}

bool depthShown(double expected)
{
    return runtime()->propertyIsValid(QStringLiteral("DepthTransducer"))
           && qAbs(runtime()->getDepthTransducer() - expected) <= kTolerance;
}

SerializableAlertInfo* linkAlert()
{
    return ESDataClass::instance()->getESAlerts()->displayErrorAlert();
}

} // namespace

// The display program's whole system in this process, the junction-box
// program it starts as its child, and the emulated transceiver board, in
// this test's private network.
class WholeSystemTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString problem = prepareNetwork();
        if (!problem.isEmpty())
            QSKIP(qPrintable(problem));
        // The display starts the junction box found in its board tree; the
        // dry-run runner starts that one and only logs machine commands.
        const QString program = RootPath::resolve(QStringLiteral("/opt/keelbox"));
        QDir().mkpath(QFileInfo(program).absolutePath());
        QFile::remove(program);
        QVERIFY(QFile::link(QStringLiteral(ES_KEELBOX_PROGRAM), program));
        qputenv("ES_DRY_RUN_COMMANDS", "1");
        m_previousRunner = CommandRunner::setInstance(&m_runner);
        m_otherWatchdog = WatchdogSingletonWrapper::instance().installedWatchdog();
        if (m_otherWatchdog)
            WatchdogSingletonWrapper::instance().clearWatchdog(m_otherWatchdog);
    }

    void cleanupTestCase()
    {
        CommandRunner::setInstance(m_previousRunner);
        if (m_otherWatchdog && !WatchdogSingletonWrapper::instance().installedWatchdog())
            WatchdogSingletonWrapper::instance().setWatchdog(m_otherWatchdog);
    }

    void depthFromBoardToDisplay()
    {
        Programs board(kBottom, RootPath::root(), false);
        std::unique_ptr<TkaSystem> display;
        HardwareTest::captureLog([&] {
            display = std::make_unique<TkaSystem>();
            display->start(QString(), false, false);
        });
        const qint64 junctionBox = display->junctionBoxLauncher().pid();
        QVERIFY(junctionBox > 0);

        QVERIFY2(waitFor([] { return depthShown(kBottom); }, 30000),
                 qPrintable(QString::number(runtime()->getDepthTransducer())));
        MultipleES_TransducersBuffer* buffers = ESDataClass::instance()->getChannels_data();
        QVERIFY(buffers);

        // The junction box gone: the depth turns invalid within the link
        // supervision, and the lost link is an alert of its own.
        QVERIFY(CommandRunner::instance().stopProgramProcess(junctionBox, display->junctionBoxLauncher().program()));
        QVERIFY(waitFor([] { return !runtime()->propertyIsValid(QStringLiteral("DepthTransducer")); }, 15000));
        QVERIFY(waitFor([] { return linkAlert() && linkAlert()->getAlertState() == AlertEnums::ActiveUnacknowledged; },
                        5000));

        // Started again, it is paired again and the depth comes back.
        const QString program = display->junctionBoxLauncher().program();
        const qint64 restarted = CommandRunner::instance().startChild(program, {});
        QVERIFY(restarted > 0);
        const bool recovered = waitFor([] { return depthShown(kBottom); }, 30000);
        const AlertEnums::AlertState alertAfter = AlertEnums::AlertState(linkAlert()->getAlertState());
        CommandRunner::instance().stopProgramProcess(restarted, program);
        QVERIFY(recovered);
        QVERIFY(alertAfter != AlertEnums::ActiveUnacknowledged);

        HardwareTest::captureLog([&] { display.reset(); });
    }

private:
    DryRunCommandRunner m_runner;
    CommandRunner* m_previousRunner = nullptr;
    Watchdog* m_otherWatchdog = nullptr;
};

ES_TEST_DISPLAY(WholeSystemTest)
#include "wholesystemtest.moc"
