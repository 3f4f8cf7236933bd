#include "keelboxrun.h"
#include "ptypair.h"
#include "testregistry.h"

#include "alerts/alertenums.h"
#include "binding/enumpropertyinfo.h"
#include "binding/esdatainfoclass.h"
#include "binding/valuepropertyinfo.h"
#include "diagnostics/echoscopewidget.h"
#include "screens/basescreen.h"
#include "setup/eshistorywidget.h"
#include "widgets/alarmwidget.h"
#include "echogram/echosounderdatabuffer.h"
#include "echogram/multiplees_transducersbuffer.h"
#include "settings/es_alerts.h"
#include "settings/esdataclass.h"
#include "settings/esruntime.h"
#include "settings/serializablealertinfo.h"
#include "settings/watchdogsingletonwrapper.h"
#include "system/commandjob.h"
#include "system/commandrunner.h"
#include "system/dryruncommandrunner.h"
#include "system/rootpath.h"
#include "system/tkasystem.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QDir>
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

// Stands for the junction box's web server and the display's wget: a fetch
// of a published history file copies it, under the shared board tree, to
// where the display asked for it. Every other command is only logged.
class HistoryFetchingRunner : public DryRunCommandRunner
{
public:
    CommandJob* start(const QString& program, const QStringList& arguments, int timeoutMs) override
    {
        const int output = arguments.indexOf(QStringLiteral("-O"));
        if (program != QLatin1String("wget") || output < 0 || output + 1 >= arguments.size())
            return DryRunCommandRunner::start(program, arguments, timeoutMs);
        const QString name = arguments.last().section(QLatin1Char('/'), -1);
        const QString published = RootPath::resolve(QStringLiteral("/var/www/") + name);
        const QString target = arguments.at(output + 1);
        QFile::remove(target);
        Result result;
        result.started = true;
        result.exitCode = QFile::copy(published, target) ? 0 : 8;
        auto* job = new CommandJob();
        job->finish(result);
        return job;
    }
};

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
    HistoryFetchingRunner m_runner;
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

// The maintenance and history screens draw what the junction box sends.
class WholeSystemScreensTest : public WholeSystemFixture
{
    Q_OBJECT

private:
    // A picture of the whole screen when ES_WIDGET_GRABS names a folder.
    static void grab(QWidget* screen, const QString& name)
    {
        const QString folder = qEnvironmentVariable("ES_WIDGET_GRABS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        screen->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }

private slots:
    void scopeHistoryAndAlertListShowData()
    {
        RunningSystem system;
        QVERIFY2(waitFor([] { return depthShown(kBottom); }, 30000),
                 qPrintable(QString::number(runtime()->getDepthTransducer())));
        auto* screen = qobject_cast<BaseScreen*>(system.display->mainWindow());
        QVERIFY(screen);

        // The echo scope: the raw echo with its sensor header, then the
        // filtered one.
        screen->navigateDirect(QStringLiteral("es_diagnostics_setup"));
        auto* scope = qobject_cast<EchoScopeWidget*>(screen->getScopeWidget());
        QVERIFY(scope);
        QMetaObject::invokeMethod(scope->parentWidget(), "on_page_scope_btn_clicked");
        QVERIFY(scope->isVisible());
        const QString none = QStringLiteral("-/-");
        QVERIFY2(waitFor([&] { return !scope->informationTexts().contains(none); }, 15000),
                 qPrintable(scope->informationTexts().join(QLatin1Char(' '))));
        QVERIFY(waitFor([&] { return scope->peakIndex() > 0; }, 5000));
        grab(screen, QStringLiteral("echo_scope_raw"));
        QMetaObject::invokeMethod(scope, "changeDataTypeClicked");
        QTest::qWait(2000);
        grab(screen, QStringLiteral("echo_scope_filtered"));
        QMetaObject::invokeMethod(scope, "goBack");
        scope->hide();

        // The history graph: the junction box's depths as a curve.
        screen->navigateDirect(QStringLiteral("graph_widget_ch1"));
        auto* graph = screen->findChild<ESHistoryWidget*>(QStringLiteral("graph_widget_ch1"));
        QVERIFY(graph && graph->isVisible());
        // The shortest span, where the first minute of points is a curve.
        while (graph->isZoomInAvailable())
            graph->zoomIn();
        QVERIFY2(waitFor([&] { return !graph->transducerSegments(graph->height()).isEmpty(); }, 30000),
                 qPrintable(QString::number(graph->transducerDepths().size())));
        grab(screen, QStringLiteral("history_graph"));

        // The open alert list with the shallow alarm.
        screen->goDirectlyToRuntimeScreen();
        SerializableAlertInfo* shallow = ESDataClass::instance()->getESAlerts()->getAlarmShallow();
        QVERIFY(enter("AlarmShallow", "AlertSetup", QStringLiteral("50")));
        QVERIFY(waitFor([&] { return shallow->getAlertState() == AlertEnums::ActiveUnacknowledged; }, 10000));
        auto* bar = qobject_cast<AlarmWidget*>(screen->getAlarmWidget());
        QVERIFY(bar && waitFor([&] { return bar->isVisible(); }, 5000));
        QMetaObject::invokeMethod(bar, "buttonClicked");
        QVERIFY(!bar->isMinimised());
        QVERIFY2(bar->geometry().right() < screen->width(), qPrintable(QString::number(bar->geometry().right())));
        grab(screen, QStringLiteral("alert_list_open"));
        QVERIFY(enter("AlarmShallow", "AlertSetup", QStringLiteral("10")));
    }
};

ES_TEST_DISPLAY(WholeSystemTest)
ES_TEST_DISPLAY(WholeSystemLinkTest)
ES_TEST_DISPLAY(WholeSystemScreensTest)
#include "wholesystemtest.moc"
