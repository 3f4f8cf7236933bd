#include "keelboxrun.h"
#include "ptypair.h"
#include "testhelpers.h"
#include "testregistry.h"
#include "../widgets/testmainscreen.h"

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
#include "hardware/dimmingcontroller.h"
#include "hardware/gpiocontainer.h"
#include "hardware/hardware.h"
#include "nmea/crc8.h"
#include "screens/brightnessscale.h"
#include "screens/runtimescreens.h"
#include "screens/singlees_transducerruntimewidget.h"
#include "settings/beepgenerator.h"
#include "settings/cu_r210_setup.h"
#include "settings/es_alerts.h"
#include "settings/esdataclass.h"
#include "settings/eslocalsetup.h"
#include "settings/esruntime.h"
#include "settings/localdimmingsetup.h"
#include "settings/localdimmingsetupcontainer.h"
#include "settings/remotedimmingsetup.h"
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
#include <QLabel>
#include <QNetworkInterface>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QUdpSocket>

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

void tap(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

AlarmWidget* alertBar(BaseScreen* screen)
{
    return qobject_cast<AlarmWidget*>(screen->getAlarmWidget());
}

// The bar opened by a press on its strip, as the officer opens it.
bool openAlertBar(BaseScreen* screen)
{
    AlarmWidget* bar = alertBar(screen);
    if (!bar || !waitFor([bar] { return bar->isVisible(); }, 10000))
        return false;
    if (bar->isMinimised())
        tap(bar->findChild<QPushButton*>(QStringLiteral("bar_btn")));
    return !bar->isMinimised();
}

// The ACK button of the one alert row that can be acknowledged.
QPushButton* shownAck(BaseScreen* screen)
{
    QPushButton* shown = nullptr;
    for (QPushButton* ack : alertBar(screen)->findChildren<QPushButton*>()) {
        if (ack->objectName().startsWith(QLatin1String("ack_btn_")) && ack->isVisible() && ack->isEnabled()) {
            if (shown)
                return nullptr;
            shown = ack;
        }
    }
    return shown;
}

bool buzzerSounds(TkaSystem* display)
{
    return display->beepGenerator()->beepFunctionActive() || display->hardware()->gpioContainer()->isAlarmBuzzerOn();
}

// The states ("V", "S", "A", ...) the ALF sentences on the ship's group gave
// the alert of that text (its title, upper case) since the last call.
QStringList alfStates(GroupListener& ship, const QString& alertText)
{
    QStringList states;
    for (const QString& sentence : sentencesOf(ship.take())) {
        const QStringList fields = sentence.section(QLatin1Char('*'), 0, 0).split(QLatin1Char(','));
        if (fields.value(0).mid(3) == QLatin1String("ALF") && !fields.value(7).isEmpty()
            && alertText.toUpper().startsWith(fields.value(13)) && !fields.value(13).isEmpty())
            states << fields.value(7);
    }
    return states;
}

bool alfStateSeen(GroupListener& ship, const QString& alertText, const QString& state, int timeoutMs)
{
    return waitFor([&] { return alfStates(ship, alertText).contains(state); }, timeoutMs);
}

RemoteDimmingSetup* dimming()
{
    return ESDataClass::instance()->getESLocalSetup()->getDimmingSetup();
}

int backlight()
{
    bool ok = false;
    const int value = EsTest::readBoardFile(DimmingController::brightnessFile()).trimmed().toInt(&ok);
    return ok ? value : -1;
}

// One sentence from equipment on the ship's network, as the standard's
// datagram carries it.
QByteArray shipDatagram(const QString& source, const QString& covered)
{
    // Every sender on the ship's network counts its lines (n:); the unit
    // refuses a TAG block without one.
    static int line = 0;
    line = line % 999 + 1;
    const QString tag = QStringLiteral("s:") + source + QStringLiteral(",n:") + QString::number(line);
    int sum = 0;
    for (const char c : tag.toLatin1())
        sum ^= static_cast<unsigned char>(c);
    const QString checksum = QString::number(sum, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    return QByteArray("UdPbC", 5) + '\0'
           + (QLatin1Char('\\') + tag + QLatin1Char('*') + checksum + QLatin1Char('\\') + QLatin1Char('$')
              + CRC8::addChecksumAndEndCharacters(covered))
                 .toLatin1();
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
    explicit RunningSystem(const QStringList& seaOptions = QStringList())
        : board(kBottom, RootPath::root(), false, seaOptions)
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
        ES_REQUIRE_PRIVATE_NETWORK(prepareNetwork());
        // The display starts the junction box found in its board tree; the
        // dry-run runner starts that one and only logs machine commands.
        const QString program = RootPath::resolve(QStringLiteral("/opt/keelbox"));
        QDir().mkpath(QFileInfo(program).absolutePath());
        QFile::remove(program);
        QVERIFY(QFile::link(QStringLiteral(ES_KEELBOX_PROGRAM), program));
        qputenv("ES_DRY_RUN_COMMANDS", "1");
        // The board's backlight, which the display dims.
        QVERIFY(EsTest::writeBoardFile(DimmingController::brightnessFile(), "128\n"));
        // The web server's folder, where the display links its history files
        // and from where the fetch takes them.
        QVERIFY(QDir().mkpath(RootPath::resolve(QStringLiteral("/var/www"))));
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
        GroupListener ship(kShipGroup, kShipPort, QStringLiteral("eth1peer"));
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
        QVERIFY(waitFor([&] { return buzzerSounds(display); }, 5000));

        // The officer opens the bar and silences: the junction box silences
        // the alarm, and the buzzer stops.
        QVERIFY(openAlertBar(screen));
        WidgetTest::grabTo(screen, QStringLiteral("alert-list-open-with-alarm"));
        const QString text = shallow->getAlertText();
        tap(alertBar(screen)->findChild<QPushButton*>(QStringLiteral("silence_btn")));
        QVERIFY2(waitFor([&] { return shallow->getAlertState() == AlertEnums::ActiveSilenced; }, 10000),
                 qPrintable(QStringLiteral("shallow alarm state %1").arg(shallow->getAlertState())));
        QVERIFY(waitFor([&] { return !buzzerSounds(display); }, 5000));
        QVERIFY2(alfStateSeen(ship, text, QStringLiteral("S"), 10000), qPrintable(text));

        // ACK on its row: acknowledged in the junction box and on the ship.
        QPushButton* ack = shownAck(screen);
        QVERIFY(ack);
        tap(ack);
        QVERIFY2(waitFor([&] { return shallow->getAlertState() == AlertEnums::ActiveAcknowledged; }, 10000),
                 qPrintable(QStringLiteral("shallow alarm state %1").arg(shallow->getAlertState())));
        QVERIFY2(alfStateSeen(ship, text, QStringLiteral("A"), 10000), qPrintable(text));
        QVERIFY(!buzzerSounds(display));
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

        // The display's own warning is acknowledged on the display.
        auto* screen = qobject_cast<BaseScreen*>(display->mainWindow());
        QVERIFY(openAlertBar(screen));
        QPushButton* ack = shownAck(screen);
        QVERIFY(ack);
        tap(ack);
        QCOMPARE(AlertEnums::AlertState(linkAlert()->getAlertState()), AlertEnums::ActiveAcknowledged);

        // A junction box of another version: the officer is told.
        CU_R210_Setup* own = ESDataClass::instance()->getESLocalSetup()->getDisplaySetup();
        const QString ownVersion = own->getSoftwareVersion();
        own->setSoftwareVersion(QStringLiteral("SW-Q441_0.0.1"));
        auto* warning = screen->findChild<QLabel*>(QStringLiteral("warning_message_label"));
        QVERIFY(warning && !warning->isVisible());

        // Started again, it is paired again and the depth comes back.
        const QString program = display->junctionBoxLauncher().program();
        const qint64 restarted = CommandRunner::instance().startChild(program, {});
        QVERIFY(restarted > 0);
        const bool recovered = waitFor([] { return depthShown(kBottom); }, 30000);
        const AlertEnums::AlertState alertAfter = AlertEnums::AlertState(linkAlert()->getAlertState());
        const bool warned = waitFor([&] { return warning->isVisible(); }, 10000);
        own->setSoftwareVersion(ownVersion);
        CommandRunner::instance().stopProgramProcess(restarted, program);
        QVERIFY(recovered);
        QVERIFY(alertAfter != AlertEnums::ActiveUnacknowledged);
        QVERIFY(warned);
        QVERIFY2(warning->text().startsWith(QLatin1String("Incompatible software versions! \nCU: 0.0.1  &  JB: ")),
                 qPrintable(warning->text()));
    }

};

class WholeSystemDimmingTest : public WholeSystemFixture
{
    Q_OBJECT

private slots:
    void runtimeButtonsAndShipDimming()
    {
        GroupListener ship(kShipGroup, kShipPort, QStringLiteral("eth1peer"));
        RunningSystem system;
        TkaSystem* display = system.display.get();
        QVERIFY2(waitFor([] { return depthShown(kBottom); }, 30000),
                 qPrintable(QString::number(runtime()->getDepthTransducer())));
        auto* screen = qobject_cast<BaseScreen*>(display->mainWindow());
        RuntimeScreens* runtimeSide = screen->runtimeScreens();
        QVERIFY(runtimeSide && runtimeSide->isVisible());

        // Dimmed for the night with the runtime page's down button, held:
        // the backlight follows, and on release the preset letter is night's.
        const int night = ESDataClass::instance()->getESLocalSetup()->getDimmingSetupContainer()->getNightDimmingSetup()->getBrightness();
        QVERIFY(int(screen->getBrightness()) > night);
        auto* down = runtimeSide->findChild<QPushButton*>(QStringLiteral("brightness_red_button"));
        QTest::mousePress(down, Qt::LeftButton, Qt::NoModifier, down->rect().center());
        const bool dimmed = waitFor([&] { return int(screen->getBrightness()) <= night; }, 10000);
        QTest::mouseRelease(down, Qt::LeftButton, Qt::NoModifier, down->rect().center());
        QVERIFY(dimmed);
        QCOMPARE(backlight(), int(screen->getBrightness()));
        QCOMPARE(dimming()->getDimmingPreset(), QStringLiteral("N"));
        QCOMPARE(dimming()->getColorPalette(), QStringLiteral("N"));
        QTest::qWait(300);
        WidgetTest::grabTo(screen, QStringLiteral("runtime-page-dimmed-for-night"));

        // One step up: the backlight takes it, and the percentage is
        // published once the slider has gone.
        auto* up = runtimeSide->findChild<QPushButton*>(QStringLiteral("brightness_inc_button"));
        const int before = int(screen->getBrightness());
        tap(up);
        QCOMPARE(int(screen->getBrightness()), before + 1);
        QCOMPARE(backlight(), before + 1);
        auto* slider = runtimeSide->findChild<QSlider*>(QStringLiteral("brightness_slider"));
        QVERIFY(slider->isVisible());
        QVERIFY(waitFor([&] { return !slider->isVisible(); }, 10000));
        QCOMPARE(dimming()->getCurrentBrightnessPercentage(), qRound((before + 1) / 2.56));

        // A day dimming command from equipment on the ship's network: the
        // screen takes its brightness, shown on the runtime slider, and the
        // display's report goes back to the ship.
        QUdpSocket bridge;
        QVERIFY(bridge.bind(QHostAddress(QStringLiteral("172.16.1.1")), 0));
        bridge.setMulticastInterface(QNetworkInterface::interfaceFromName(QStringLiteral("eth1peer")));
        ship.take();
        bridge.writeDatagram(shipDatagram(QStringLiteral("II0001"), QStringLiteral("IIDDC,D,80,D,C")), kShipGroup,
                             kShipPort);
        const int day = BrightnessScale::stepsFromPercent(80);
        QVERIFY2(waitFor([&] { return int(screen->getBrightness()) == day; }, 10000),
                 qPrintable(QString::number(screen->getBrightness())));
        QCOMPARE(backlight(), day);
        QVERIFY(slider->isVisible());
        QCOMPARE(slider->value(), day);
        QVERIFY(waitFor(
            [&] {
                for (const QString& sentence : sentencesOf(ship.take())) {
                    if (sentence.section(QLatin1Char('*'), 0, 0).mid(3) == QLatin1String("DDC,D,80,D,R"))
                        return true;
                }
                return false;
            },
            10000));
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
        // The junction box records a point every ten columns, about every
        // ten seconds, and announces each save: the first of its points
        // fetched is what this run can wait for within its minute; the curve
        // that its files make is the graph's own test.
        QVERIFY2(waitFor([&] { return !graph->transducerDepths().isEmpty(); }, 30000),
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

// The floor steps from 35 m to 8 m under a real sea (Rayleigh noise, the
// bottom 20 dB over it, fading): what the officer sees on the runtime page.
class WholeSystemStepTest : public WholeSystemFixture
{
    Q_OBJECT

private:
    // The readout of the echogram on view.
    static SingleES_TransducerRuntimeWidget* readout(BaseScreen* screen)
    {
        for (auto* view : screen->findChildren<SingleES_TransducerRuntimeWidget*>()) {
            if (view->isVisible())
                return view;
        }
        return nullptr;
    }
    static bool reads(SingleES_TransducerRuntimeWidget* view, double metres)
    {
        bool number = false;
        const double shown = view->depthText().toDouble(&number);
        return number && qAbs(shown - metres) <= 1.0;
    }

private slots:
    void stepToShallowOnTheScreen()
    {
        RunningSystem system({QStringLiteral("--sea"), QStringLiteral("--snr"), QStringLiteral("20"),
                              QStringLiteral("--fading"), QStringLiteral("3")});
        auto* screen = qobject_cast<BaseScreen*>(system.display->mainWindow());
        QVERIFY(screen);
        SingleES_TransducerRuntimeWidget* view = nullptr;
        QVERIFY(waitFor([&] { return (view = readout(screen)) && reads(view, kBottom); }, 30000));
        // Followed for a while, as at sea, before the floor changes.
        QTest::qWait(5000);
        SerializableAlertInfo* shallow = ESDataClass::instance()->getESAlerts()->getAlarmShallow();
        QVERIFY(shallow->getAlertState() != AlertEnums::ActiveUnacknowledged);

        QElapsedTimer clock;
        clock.start();
        system.board.moveBottom(8.0);
        qint64 oldShown = 0;
        qint64 newShown = -1;
        qint64 alarmShown = -1;
        QStringList seen;
        while (clock.elapsed() < 22000 && (newShown < 0 || alarmShown < 0)) {
            QTest::qWait(100);
            const QString text = view->depthText();
            if (seen.isEmpty() || !seen.last().endsWith(QLatin1Char(' ') + text))
                seen << QString::number(clock.elapsed() / 1000.0, 'f', 1) + QLatin1Char(' ') + text;
            if (reads(view, kBottom))
                oldShown = clock.elapsed();
            if (newShown < 0 && reads(view, 8.0))
                newShown = clock.elapsed();
            if (alarmShown < 0 && shallow->getAlertState() == AlertEnums::ActiveUnacknowledged
                && alertBar(screen)->isVisible())
                alarmShown = clock.elapsed();
        }
        WidgetTest::grabTo(screen, QStringLiteral("runtime-page-after-step-to-8-m"));
        const QByteArray shown = seen.join(QStringLiteral(", ")).toUtf8();
        qInfo().noquote() << "Shown after the step (s, readout):" << shown << "; alarm at"
                          << alarmShown / 1000.0 << "s";
        // The old floor leaves the screen once the first ping of the new one
        // is measured (up to two pings: the one in flight and the board's
        // measurement delay) and has passed the data sender's second and the
        // runtime's second; the new floor comes with its new track (13 s on
        // the ship's network, the runtime's second instead of the sentences'
        // one here); the alarm follows its four evaluations and one second.
        QVERIFY2(oldShown <= 3500, shown.constData());
        QVERIFY2(newShown >= 0 && newShown <= 14000, shown.constData());
        QVERIFY2(alarmShown >= 0 && alarmShown <= newShown + 7000, shown.constData());
    }
};

ES_TEST_DISPLAY(WholeSystemTest)
ES_TEST_DISPLAY(WholeSystemStepTest)
ES_TEST_DISPLAY(WholeSystemLinkTest)
ES_TEST_DISPLAY(WholeSystemDimmingTest)
ES_TEST_DISPLAY(WholeSystemScreensTest)
#include "wholesystemtest.moc"
