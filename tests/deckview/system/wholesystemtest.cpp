#include "keelboxrun.h"
#include "ptypair.h"
#include "testregistry.h"

#include "alerts/alertenums.h"
#include "binding/enumpropertyinfo.h"
#include "binding/esdatainfoclass.h"
#include "binding/valuepropertyinfo.h"
#include "screens/basescreen.h"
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
#include <QSignalSpy>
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

// A value entered for a setting as the on-screen keyboard enters it.
bool enter(const char* property, const char* object, const QString& value)
{
    auto* info = qobject_cast<ValuePropertyInfo*>(ESDataInfoClass::instance()->getSetupPropertyInfo(
        QStringLiteral("es"), QString::fromLatin1(property), QString::fromLatin1(object)));
    return info && info->setValueInCurrentUnit(value);
}

// Waits for a parameter sentence the board has not taken before.
bool newParametersSent(Programs& board, const QStringList& before, int timeoutMs)
{
    return waitFor(
        [&] {
            for (const QString& sentence : board.takeParameterSentences()) {
                if (!before.contains(sentence))
                    return true;
            }
            return false;
        },
        timeoutMs);
}

// The emulated board and the display's whole system, started as the display
// program starts it; the display stops its junction box when it goes.
struct RunningSystem
{
    RunningSystem()
        : board(kBottom, RootPath::root(), false)
    {
        HardwareTest::captureLog([this] {
            display = std::make_unique<TkaSystem>();
            display->start(QString(), false, false);
        });
    }
    ~RunningSystem()
    {
        HardwareTest::captureLog([this] { display.reset(); });
    }
    Programs board;
    std::unique_ptr<TkaSystem> display;
};

} // namespace

// The display program's whole system in this process, the junction-box
// program it starts as its child, and the emulated transceiver board, in
// this test's private network. Two classes, each with its own CTest entry,
// so that each stays well within a minute.
class WholeSystemFixture : public QObject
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

private:
    DryRunCommandRunner m_runner;
    CommandRunner* m_previousRunner = nullptr;
    Watchdog* m_otherWatchdog = nullptr;
};

class WholeSystemTest : public WholeSystemFixture
{
    Q_OBJECT

private slots:
    void depthSettingsAndAlerts()
    {
        RunningSystem system;
        Programs& board = system.board;
        TkaSystem* display = system.display.get();
        const qint64 junctionBox = display->junctionBoxLauncher().pid();
        QVERIFY(junctionBox > 0);
        QVERIFY2(waitFor([] { return depthShown(kBottom); }, 30000),
                 qPrintable(QString::number(runtime()->getDepthTransducer())));
        // The echogram columns of the junction box reach the buffers the
        // echogram view draws from.
        QSignalSpy columns(ESDataClass::instance()->getChannels_data(), &MultipleES_TransducersBuffer::sigES_NewData);
        QVERIFY(waitFor([&] { return columns.count() >= 2; }, 10000));
        auto* screen = qobject_cast<BaseScreen*>(display->mainWindow());
        QVERIFY(screen && screen->isVisible());

        // A setting entered on the display changes the board's parameters.
        // The automatic functions are turned off first, so that only the
        // entered power can change them.
        auto* automatic = qobject_cast<EnumPropertyInfo*>(ESDataInfoClass::instance()->getSetupPropertyInfo(
            QStringLiteral("es"), QStringLiteral("AutoFunctions"), QStringLiteral("OptionsSetup")));
        QVERIFY(automatic);
        automatic->setCurrentIndex(1);
        QTest::qWait(3000);
        const QStringList before = board.takeParameterSentences();
        QVERIFY(enter("PowerPercentage", "TransducerSetup1", QStringLiteral("20")));
        QVERIFY2(newParametersSent(board, before, 8000), "the entered power did not reach the board");

        // A shallow limit below the keel's depth raises the alert bar.
        SerializableAlertInfo* shallow = ESDataClass::instance()->getESAlerts()->getAlarmShallow();
        QVERIFY(enter("AlarmShallow", "AlertSetup", QStringLiteral("50")));
        const bool raised
            = waitFor([&] { return shallow->getAlertState() == AlertEnums::ActiveUnacknowledged; }, 10000);
        QVERIFY2(raised, qPrintable(QStringLiteral("shallow alarm state %1").arg(shallow->getAlertState())));
        QVERIFY(waitFor([&] { return screen->getAlarmWidget()->isVisible(); }, 5000));
        QVERIFY(enter("AlarmShallow", "AlertSetup", QStringLiteral("10")));

    }
};

class WholeSystemLinkTest : public WholeSystemFixture
{
    Q_OBJECT

private slots:
    void linkLossAndRecovery()
    {
        RunningSystem system;
        TkaSystem* display = system.display.get();
        const qint64 junctionBox = display->junctionBoxLauncher().pid();
        QVERIFY(junctionBox > 0);
        QVERIFY2(waitFor([] { return depthShown(kBottom); }, 30000),
                 qPrintable(QString::number(runtime()->getDepthTransducer())));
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

    }

};

ES_TEST_DISPLAY(WholeSystemTest)
ES_TEST_DISPLAY(WholeSystemLinkTest)
#include "wholesystemtest.moc"
