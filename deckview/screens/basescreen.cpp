/*
 * Builds and runs the main 800x480 window. It consists of a title bar, a stack switching between
 * the setup screens (index 0) and the runtime screens (index 1), and overlays for menus, dialogs,
 * warnings, the alarm bar, the SNR calibration panel and a black dimming layer. The constructor
 * creates the widgets and members, registers popups with ModelInterfaceContainer, rewrites theme
 * markers in style sheets and wires the signals. init() then initialises both sides once.
 * Navigation follows the Config button, a two-minute no-activity timer and an application-wide
 * event filter. Brightness keeps separate normal and standby values with an alarm floor, applied
 * through the overlay's alpha and an optional DimmingController.
 */
#include "basescreen.h"

#include "brightnessscale.h"
#include "customlayout.h"
#include "diagnostics/simulationcontrolwidget.h"
#include "diagnostics/snrcalibrationwidget.h"
#include "runtimescreens.h"
#include "setupscreens.h"

#include "binding/enumpropertyinfo.h"
#include "diagnostics/echoscopewidget.h"
#include "binding/esdatainfoclass.h"
#include "binding/modelinterfacecontainer.h"
#include "binding/setupdatainfo.h"
#include "hardware/dimmingcontroller.h"
#include "settings/applicationdatetime.h"
#include "settings/esdataclass.h"
#include "settings/esoptionssetup.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/esothersettings.h"
#include "settings/snrcalibrationsetup.h"
#include "setup/brightnesssliderwrapper.h"
#include "setup/colorthemescreen.h"
#include "widgets/alarmwidget.h"
#include "widgets/customdialog.h"
#include "widgets/keyboardscreen.h"
#include "widgets/longpressmenuscreen.h"
#include "widgets/passwordwidget.h"
#include "settings/maintenancepassword.h"
#include "settings/setuptree.h"
#include "widgets/qvirtualkeyboard.h"
#include "widgets/runtimescreenbutton.h"
#include "widgets/setuplongpressscreen.h"
#include "widgets/themecolorsingleton.h"
#include "widgets/widgetresources.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QStyle>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>

// These are static, so every BaseScreen shares them. They hold page indices as text, and toInt()
// turns anything non-numeric into 0.
QString BaseScreen::m_selected_system = QStringLiteral("0");
QString BaseScreen::m_selected_system_type = QStringLiteral("0");

namespace {

// Each tick repaints the clock and flips the blink flag, so the colon shows for 2 s and is hidden
// for 2 s.
constexpr int ClockIntervalMs = 2000;
constexpr int ConfigHoldMs = 2000;
// Two minutes without a mouse press on the setup side returns the window to the runtime side.
constexpr int NoActivityMs = 120000;
// The unit button is disabled for this long after a tap, so taps closer together than 1.5 s step
// the depth unit only once.
constexpr int UnitButtonLockMs = 1500;
constexpr int StandbyHoldMs = 2000;
// The overlay darkens below this brightness, where the backlight alone
// cannot go dark enough.
constexpr int OverlayLimit = 50;
// A short tap on the standby cover sets this standby brightness when the current one is 0, so the
// slider panel the tap opens can be seen.
constexpr int StandbyWakeBrightness = 8;

const char* const TitleStyle = "QLabel{\nbackground-color: rgb(63, 63, 63);\n}";
const char* const TransparentStyle = "background-color: transparent;";

QFont pointFont(const QFont& base, int points)
{
    QFont font = base;
    font.setPointSize(points);
    return font;
}

// Alpha is the opacity of the black overlay: 0 leaves the screen untouched and 210 (brightness 0)
// darkens it most. For example, alpha 168 gives "background-color : rgba(0, 0, 0, 168);".
QString overlayStyle(int alpha)
{
    return QStringLiteral("background-color : rgba(0, 0, 0, ") + QString::number(alpha) + QStringLiteral(");");
}

} // namespace

// The order follows the dependencies. Widgets come from setupUi, and the keyboard, password and
// alarm pages come from initializeMembers before initializeModelInterface registers them.
// initializeStyleSheets runs only once every child it should restyle exists.
BaseScreen::BaseScreen(ES_Alerts* alerts, DimmingController* dimmingController, QWidget* parent)
    : QWidget(parent)
{
    WidgetResources::load();
    setupUi();
    m_dimming_controller = dimmingController;
    initializeMembers(alerts);
    initializeModelInterface();
    initializeOtherGuiElements();
    initializeStyleSheets();
    createConnections();
}

BaseScreen::~BaseScreen()
{
    // The filter was installed on qApp in initializeOtherGuiElements; left in place, it would
    // still be called on a destroyed object.
    qApp->removeEventFilter(this);
    // Pages hidden while the window goes (the dimming editor puts the theme
    // colour back) must not reach this half-destroyed window.
    ThemeColorSingleton::instance()->disconnect(this);
}

// ---------------------------------------------------------------- the form

void BaseScreen::setupUi()
{
    setObjectName(QStringLiteral("BaseScreen"));
    resize(800, 480);
    setMinimumSize(800, 480);
    setBaseSize(800, 480);
    setWindowTitle(QStringLiteral("Korvane Tessera Series"));
    setAccessibleName(QStringLiteral("Deckview Demo"));
    setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 0);\nQGroupBox{border: none;}\nQScrollArea{border: none;}"));
    m_horizontal_layout = new QHBoxLayout(this);
    m_horizontal_layout->setObjectName(QStringLiteral("horizontalLayout"));
    m_horizontal_layout->setSpacing(0);
    m_horizontal_layout->setContentsMargins(0, 0, 0, 0);
    // CustomLayout receives the 800x480 design size. Its sheet holds only theme markers, which
    // initializeStyleSheets turns into colour rules.
    m_custom_layout = new CustomLayout(this, QSize(800, 480));
    m_custom_layout->setObjectName(QStringLiteral("custom_layout"));
    m_custom_layout->setStyleSheet(
        QStringLiteral("/*selector=*=s*//*theme1:color*/\n/*selector=*=s*//*theme1:border-color*/"));
    m_horizontal_layout->addWidget(m_custom_layout);

    setupTitleBar();
    m_stacked_basescreen = new QStackedWidget(m_custom_layout);
    m_stacked_basescreen->setObjectName(QStringLiteral("stacked_basescreen"));
    // The stack sits under the 40-pixel title bar. Index 0 is the setup side and index 1 the
    // runtime side, following the addWidget calls below. configButtonNavigate,
    // on_stacked_basescreen_currentChanged and the goTo methods all rely on that order.
    m_stacked_basescreen->setGeometry(0, 40, 800, 440);
    m_stacked_basescreen->setMinimumSize(800, 440);
    m_stacked_basescreen->setBaseSize(800, 440);
    // Created without a parent; addWidget reparents it into the stack.
    m_setup_screens = new SetupScreens;
    m_stacked_basescreen->addWidget(m_setup_screens);
    m_runtime_screens = createRuntimeScreens(nullptr);
    m_stacked_basescreen->addWidget(m_runtime_screens);

    // A full-window black layer whose alpha changeBrightness sets. It starts fully transparent and
    // is later made transparent for mouse events, so it dims the screen without blocking touches.
    m_brightness_widget = new QWidget(m_custom_layout);
    m_brightness_widget->setObjectName(QStringLiteral("brightness_widget"));
    m_brightness_widget->setGeometry(0, 0, 800, 480);
    m_brightness_widget->setStyleSheet(QStringLiteral("background-color : rgba(0, 0, 0, 0);"));

    m_icon_label = new QLabel(m_custom_layout);
    m_icon_label->setObjectName(QStringLiteral("icon_label"));
    m_icon_label->setGeometry(210, 4, 110, 32);
    m_icon_label->setPixmap(QPixmap(QStringLiteral(":/Resources/korvane_2.png")));
    m_icon_label->setScaledContents(true);
    m_icon_label->setStyleSheet(QLatin1String(TransparentStyle));

    setupOverlays();
    setupSliderPanel();
    raiseInFormOrder();
    m_stacked_basescreen->setCurrentIndex(0);
    // Wires the on_<object>_<signal> slots by object name: config_button pressed and released,
    // unit_button released, and stacked_basescreen currentChanged. Renaming those objects silently
    // drops the connections, and widgets created after this call are not covered.
    QMetaObject::connectSlotsByName(this);
}

void BaseScreen::setupTitleBar()
{
    m_clock_label = new QLabel(m_custom_layout);
    m_clock_label->setObjectName(QStringLiteral("clock_label"));
    m_clock_label->setGeometry(560, 0, 130, 40);
    m_clock_label->setFont(pointFont(QFont(QStringLiteral("Lucida Console")), 12));
    m_clock_label->setAlignment(Qt::AlignCenter);
    m_clock_label->setStyleSheet(QLatin1String(TitleStyle));

    m_config_button = new QPushButton(QStringLiteral("Config"), m_custom_layout);
    m_config_button->setObjectName(QStringLiteral("config_button"));
    m_config_button->setGeometry(695, 2, 100, 36);
    m_config_button->setFont(pointFont(m_config_button->font(), 12));
    m_config_button->setStyleSheet(
        QStringLiteral("QPushButton{background-color: rgb(90, 90, 90); border: 1px solid; border-radius: 4px;}"));

    m_title_label_left = new QLabel(QStringLiteral("TKA100 Echosounder"), m_custom_layout);
    m_title_label_left->setObjectName(QStringLiteral("title_label_left"));
    m_title_label_left->setGeometry(0, 0, 330, 40);
    m_title_label_left->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_title_label_left->setIndent(20);
    m_title_label_left->setFont(pointFont(m_title_label_left->font(), 12));
    m_title_label_left->setStyleSheet(QLatin1String(TitleStyle));

    // Shares its rectangle with m_transducer_button, a flat transparent button raised above it, so
    // taps on the right title reach that button.
    m_title_label_right = new QLabel(QStringLiteral("Fwd/200 Khz"), m_custom_layout);
    m_title_label_right->setObjectName(QStringLiteral("title_label_right"));
    m_title_label_right->setGeometry(330, 0, 230, 40);
    m_title_label_right->setAlignment(Qt::AlignCenter);
    m_title_label_right->setFont(pointFont(m_title_label_right->font(), 12));
    m_title_label_right->setStyleSheet(QLatin1String(TitleStyle));
}

void BaseScreen::setupOverlays()
{
    m_long_press_menu = new LongPressMenuScreen(m_custom_layout);
    m_long_press_menu->setObjectName(QStringLiteral("long_press_menu"));
    m_long_press_menu->setGeometry(0, 0, 800, 480);
    m_long_press_menu->setStyleSheet(QLatin1String(TransparentStyle));

    m_color_theme_screen = new ColorThemeScreen(m_custom_layout);
    m_color_theme_screen->setObjectName(QStringLiteral("color_theme_screen"));
    m_color_theme_screen->setGeometry(0, 0, 800, 480);
    m_color_theme_screen->setStyleSheet(QLatin1String(TransparentStyle));

    m_setup_long_press_menu = new SetupLongPressScreen(m_custom_layout);
    m_setup_long_press_menu->setObjectName(QStringLiteral("setup_long_press_menu"));
    m_setup_long_press_menu->setGeometry(0, 0, 800, 480);
    m_setup_long_press_menu->setStyleSheet(QLatin1String(TransparentStyle));

    m_custom_dialog = new CustomDialog(m_custom_layout);
    m_custom_dialog->setObjectName(QStringLiteral("custom_dialog"));
    m_custom_dialog->setGeometry(0, 0, 800, 480);

    m_transducer_button = new QPushButton(m_custom_layout);
    m_transducer_button->setObjectName(QStringLiteral("transducer_button"));
    m_transducer_button->setGeometry(330, 0, 230, 40);
    m_transducer_button->setFlat(true);
    m_transducer_button->setStyleSheet(QStringLiteral("background-color: transparent; border: none;"));

    m_unit_button = new QPushButton(QStringLiteral("m"), m_custom_layout);
    m_unit_button->setObjectName(QStringLiteral("unit_button"));
    m_unit_button->setGeometry(10, 50, 60, 50);
    QFont unitFont = pointFont(m_unit_button->font(), 26);
    unitFont.setItalic(true);
    m_unit_button->setFont(unitFont);
    m_unit_button->setStyleSheet(QStringLiteral("background-color: transparent; border: none;"));

    m_warning_message_label = new QLabel(m_custom_layout);
    m_warning_message_label->setObjectName(QStringLiteral("warning_message_label"));
    m_warning_message_label->setGeometry(100, 190, 600, 100);
    m_warning_message_label->setFont(pointFont(m_warning_message_label->font(), 16));
    m_warning_message_label->setStyleSheet(QStringLiteral("QLabel{\nbackground-color:rgba(0,0,0,150);\ncolor:red;\n}\n"));
    m_warning_message_label->setMargin(10);
    m_warning_message_label->setIndent(10);
    m_warning_message_label->setWordWrap(true);
    m_warning_message_label->setAlignment(Qt::AlignCenter);
    m_warning_message_label->hide();

    // The simulation control and the SNR calibration panel join here.
    m_simulation_control_widget = new SimulationControlWidget(m_custom_layout);
    m_simulation_control_widget->setObjectName(QStringLiteral("simulation_control_widget"));
    m_simulation_control_widget->setGeometry(200, 0, 400, 30);
    m_snr_calibration_widget = new SnrCalibrationWidget(m_custom_layout);
    m_snr_calibration_widget->setObjectName(QStringLiteral("snr_calibration_widget"));
    // The panel covers the area under the title bar down to y=300, so the rest of the runtime page
    // stays visible.
    m_snr_calibration_widget->setGeometry(0, 40, 800, 260);
    m_snr_calibration_widget->setStyleSheet(QLatin1String(TransparentStyle));

    m_no_comm_label = new QLabel(QStringLiteral("NO COMMUNICATION"), m_custom_layout);
    m_no_comm_label->setObjectName(QStringLiteral("no_comm_label"));
    m_no_comm_label->setGeometry(150, 200, 500, 80);
    m_no_comm_label->setFont(pointFont(m_no_comm_label->font(), 26));
    m_no_comm_label->setAlignment(Qt::AlignCenter);
    m_no_comm_label->setStyleSheet(QLatin1String(TransparentStyle));
}

void BaseScreen::setupSliderPanel()
{
    m_standby_dimming_slider_holder = new QWidget(m_custom_layout);
    m_standby_dimming_slider_holder->setObjectName(QStringLiteral("standby_dimming_slider_holder"));
    m_standby_dimming_slider_holder->setGeometry(680, 50, 110, 420);
    m_standby_dimming_slider_holder->setStyleSheet(
        QStringLiteral("QWidget#standby_dimming_slider_holder{background-color: rgb(40, 40, 40);}"));
    QWidget* holder = m_standby_dimming_slider_holder;
    m_brightness_value_label = new QLabel(QStringLiteral("100%"), holder);
    m_brightness_value_label->setObjectName(QStringLiteral("brightness_value_label"));
    m_brightness_value_label->setGeometry(5, 5, 95, 40);
    m_brightness_value_label->setFont(pointFont(m_brightness_value_label->font(), 18));
    m_brightness_value_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_brightness_inc_button = new QPushButton(holder);
    m_brightness_inc_button->setObjectName(QStringLiteral("brightness_inc_button"));
    m_brightness_inc_button->setGeometry(10, 50, 90, 60);
    m_brightness_inc_button->setFont(pointFont(m_brightness_inc_button->font(), 14));
    m_arrow_up = new QLabel(holder);
    m_arrow_up->setObjectName(QStringLiteral("arrow_up"));
    m_arrow_up->setGeometry(35, 60, 40, 40);
    m_arrow_up->setScaledContents(true);
    m_brightness_slider = new QSlider(Qt::Vertical, holder);
    m_brightness_slider->setObjectName(QStringLiteral("brightness_slider"));
    m_brightness_slider->setGeometry(30, 115, 50, 230);
    // The range is 0–255 with the handle at 128, the same value initializeMembers gives
    // m_brightness.
    m_brightness_slider->setRange(0, 255);
    m_brightness_slider->setPageStep(5);
    m_brightness_slider->setValue(128);
    m_brightness_slider->setTickInterval(10);
    m_brightness_slider->setStyleSheet(QStringLiteral(
        "QSlider::groove:vertical{width: 12px; border-radius: 4px;}\n"
        "QSlider::handle:vertical{background: rgb(200, 200, 200); height: 30px; margin: 0 -12px;}\n"
        "/*selector=QSlider::groove:vertical=s*//*theme1:background-color*/\n"
        "/*selector=QSlider::add-page:vertical=s*//*theme1:background-color*/"));
    m_brightness_red_button = new QPushButton(holder);
    m_brightness_red_button->setObjectName(QStringLiteral("brightness_red_button"));
    m_brightness_red_button->setGeometry(10, 350, 90, 60);
    m_brightness_red_button->setFont(pointFont(m_brightness_red_button->font(), 14));
    // Both arrow labels sit inside their buttons' rectangles. initializeOtherGuiElements makes
    // them mouse-transparent so presses land on the buttons.
    m_arrow_down = new QLabel(holder);
    m_arrow_down->setObjectName(QStringLiteral("arrow_down"));
    m_arrow_down->setGeometry(35, 360, 40, 40);
    m_arrow_down->setScaledContents(true);
}

void BaseScreen::raiseInFormOrder()
{
    // raise() puts a widget on top, so the last entry ends up topmost. The no-communication label,
    // the SNR panel and the simulation control stay above the dimming layer until
    // initializeOtherGuiElements raises that layer again.
    const QList<QWidget*> order{m_warning_message_label, m_title_label_right, m_clock_label, m_title_label_left,
                                m_stacked_basescreen, m_long_press_menu, m_color_theme_screen,
                                m_setup_long_press_menu, m_custom_dialog, m_config_button, m_transducer_button,
                                m_unit_button, m_standby_dimming_slider_holder, m_icon_label, m_brightness_widget,
                                m_simulation_control_widget, m_snr_calibration_widget, m_no_comm_label};
    for (QWidget* widget : order)
        widget->raise();
}

// ---------------------------------------------------- parts built elsewhere

// The runtime side: its echo-sounder page stack starts at its first page.
QWidget* BaseScreen::createRuntimeScreens(QWidget* parent)
{
    // Built without a parent; the addWidget call in setupUi reparents it.
    auto* runtime = new RuntimeScreens(parent);
    runtime->setObjectName(QStringLiteral("runtime_screens"));
    runtime->getStackES()->setCurrentIndex(0);
    connect(runtime, &RuntimeScreens::signalRightTitleLabelText, this, &BaseScreen::runtimeTitleChanged);
    return runtime;
}

RuntimeScreens* BaseScreen::runtimeScreens() const
{
    // Returns null if the page is not a RuntimeScreens; every runtime helper below checks for that
    // and then does nothing.
    return qobject_cast<RuntimeScreens*>(m_runtime_screens);
}

// The alert bar, stacked directly under the dimming overlay.
QWidget* BaseScreen::createAlarmWidget(ES_Alerts* alerts, QWidget* parent, QWidget* overlay)
{
    // The alarm's dimming request goes through adjustBrightnessToAlarmState, so an alert can lift
    // the screen to the alarm floor.
    auto* alarm = new AlarmWidget(alerts, parent, overlay);
    alarm->setObjectName(QStringLiteral("alarm_widget"));
    alarm->setAccessibleDescription(QLatin1String(CustomLayout::ExcludeDescription));
    connect(alarm, &AlarmWidget::changeDisplayDimming, this, &BaseScreen::adjustBrightnessToAlarmState);
    connect(alarm, &AlarmWidget::navigateToDiagnosticSetup, this, &BaseScreen::goToDiagnosticSetupScreen);
    return alarm;
}

void BaseScreen::initRuntimeScreens()
{
    if (RuntimeScreens* runtime = runtimeScreens()) {
        // The runtime screens get the title bar's transducer button before their own init runs.
        runtime->setTransducerButton(m_transducer_button);
        runtime->init();
    }
}

bool BaseScreen::runtimeIsLent() const
{
    RuntimeScreens* runtime = runtimeScreens();
    // True while the runtime side shows its own setup page; runtimeTitleChanged then leaves the
    // title alone.
    return runtime && runtime->isInRuntimeSetupScreen();
}

void BaseScreen::showRuntimePage(int index)
{
    if (RuntimeScreens* runtime = runtimeScreens())
        runtime->getStack()->setCurrentIndex(index);
}

void BaseScreen::runtimeStepRight()
{
    if (RuntimeScreens* runtime = runtimeScreens())
        runtime->navigateRightFromEpvCommand();
}

void BaseScreen::runtimeStepLeft()
{
    if (RuntimeScreens* runtime = runtimeScreens())
        runtime->navigateLeftFromEpvCommand();
}

void BaseScreen::runtimeShowCalibrationPage()
{
    if (RuntimeScreens* runtime = runtimeScreens())
        runtime->navigateToCalibrationFriendlyPage();
}

void BaseScreen::updateAlarmWidgetSizes()
{
    if (auto* alarm = qobject_cast<AlarmWidget*>(m_alarm_widget))
        alarm->updateSizes();
}

void BaseScreen::refreshAlarmWidget()
{
    if (auto* alarm = qobject_cast<AlarmWidget*>(m_alarm_widget))
        alarm->setAlarm();
}

// --------------------------------------------------------- construction

void BaseScreen::initializeMembers(ES_Alerts* alerts)
{
    m_warning_message_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_simulation_control_widget->hide();
    m_no_comm_label->hide();
    // These values use the 0–255 slider scale: 128 for normal use, 13 in standby and a floor of 20
    // while an alarm is active.
    m_brightness = 128;
    m_standby_brightness = 13;
    m_alarm_brightness = 20;
    m_alarm_active = false;
    m_in_standby = false;
    m_overlay_alpha = 0;

    m_brightness_slider_wrapper =
        new BrightnessSliderWrapper(m_brightness_slider, m_brightness_inc_button, m_brightness_red_button,
                                    m_brightness_value_label, false, this, true);

    m_keyboard_screen = new KeyBoardScreen(m_custom_layout);
    m_password_widget = new PasswordWidget(m_custom_layout);
    // The password is a setting of the junction box, kept only as a hash.
    m_password_widget->setVerifier([](const QString& typed) {
        return MaintenancePassword::matches(SetupTree::setupRoot()->getKX40Setup()->getMaintenancePasswordHash(), typed);
    });
    // size() is still the 800x480 set in setupUi. Both pages cover the window and stay hidden
    // until used, and resizeEvent keeps them matching the window.
    for (QWidget* page : {static_cast<QWidget*>(m_keyboard_screen), static_cast<QWidget*>(m_password_widget)}) {
        page->setBaseSize(size());
        page->resize(size());
        page->move(0, 0);
        page->hide();
    }
    m_alarm_widget = createAlarmWidget(alerts, m_custom_layout, m_brightness_widget);
    m_alarm_widget->hide();
    // The initial placement for 800x480 is 640x192 at x=200. placeAlarmWidget replaces it with a
    // fixed 360x192 at x=240 whenever a resize event arrives.
    m_alarm_widget->setBaseSize(int(0.8 * width()), int(0.4 * height()));
    m_alarm_widget->resize(m_alarm_widget->baseSize());
    m_alarm_widget->move(width() / 4, 0);
    updateAlarmWidgetSizes();

    m_clock_timer = new QTimer(this);
    m_clock_timer->setObjectName(QStringLiteral("clock_timer"));
    m_clock_timer->setInterval(ClockIntervalMs);
    // Runs from construction on, but the first tick, and so the first clock text, comes only 2 s
    // later.
    m_clock_timer->start();
    m_config_button_hold_timer = new QTimer(this);
    m_config_button_hold_timer->setObjectName(QStringLiteral("config_button_hold_timer"));
    m_config_button_hold_timer->setSingleShot(true);
    m_config_button_hold_timer->setInterval(ConfigHoldMs);
    m_no_activity_timer = new QTimer(this);
    m_no_activity_timer->setObjectName(QStringLiteral("no_activity_timer"));
    // Repeating and not started here: only a switch to the setup side starts it, and eventFilter
    // restarts it while it runs.
    m_no_activity_timer->setInterval(NoActivityMs);
}

void BaseScreen::initializeModelInterface()
{
    ModelInterfaceContainer* models = ModelInterfaceContainer::instance();
    models->setKeyboardScreen(m_keyboard_screen);
    models->setPasswordWidget(m_password_widget);
    models->setDialog(m_custom_dialog);
    models->setRuntimeLongPressScreen(m_long_press_menu);
    models->setSetupLongPressScreen(m_setup_long_press_menu);
    QList<RuntimeScreenButton*> information;
    QList<RuntimeScreenButton*> bottomBars;
    // Buttons are matched by object-name substrings. A name containing both goes only to the
    // information list because of the else-if, and names containing neither are left out.
    for (RuntimeScreenButton* button : findChildren<RuntimeScreenButton*>()) {
        if (button->objectName().contains(QLatin1String("es_rt_Information")))
            information.append(button);
        else if (button->objectName().contains(QLatin1String("es_rt_BottomBar")))
            bottomBars.append(button);
    }
    models->initializeRuntimeButtonInfoContainer(information);
    models->initializeBottomBarsInfoContainer(bottomBars);
}

void BaseScreen::initializeOtherGuiElements()
{
    // The touch area grows right and down; the drawn button keeps its size.
    m_config_button->setBaseSize(m_config_button->size() + QSize(20, 20));
    m_config_button->resize(m_config_button->baseSize());
    m_config_button->setStyleSheet(m_config_button->styleSheet()
                                   + QStringLiteral("QPushButton{margin-bottom: 20px;margin-right: 20px;}"));
    // No inner setup menu has been entered yet; configButtonNavigate tests this pointer.
    m_inner_menu_stack = nullptr;
    m_custom_dialog->hide();
    m_snr_calibration_widget->hide();
    ESSetup* setup = ESDataClass::instance()->getESSetup();
    m_snr_calibration_widget->setCalibrationSetup(setup->getSnrCalibSetup());
    m_snr_calibration_widget->setTransducerContainerSetup(setup->getSetupSetup()->getTransducerSelectSetup());
    // The filter is application-wide, so eventFilter sees mouse presses on every widget, including
    // popups outside this window.
    qApp->installEventFilter(this);
    m_brightness_widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Raised once more so the dimming layer covers everything raiseInFormOrder put above it.
    m_brightness_widget->raise();
    m_standby_dimming_slider_holder->hide();
    // The window opens on the runtime side; through currentChanged this also keeps the no-activity
    // timer stopped.
    m_stacked_basescreen->setCurrentIndex(1);
    showRuntimePage(m_selected_system.toInt());
    reloadUpAndDownArrowIcons(Bright_Green);
    m_arrow_down->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_arrow_up->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BaseScreen::createConnections()
{
    // When the hold time ends first, on_config_button_released runs with the timer inactive and
    // takes the long-press branch.
    connect(m_config_button_hold_timer, &QTimer::timeout, this, &BaseScreen::on_config_button_released);
    connect(m_clock_timer, &QTimer::timeout, this, &BaseScreen::repaintClockLabel);
    connect(m_setup_screens, &SetupScreens::sigEnteredInnerMenu, this, &BaseScreen::slotEnteredInnerMenu);
    if (auto* scope = qobject_cast<EchoScopeWidget*>(getScopeWidget()))
        connect(scope, &EchoScopeWidget::scopeDisplayed, this, &BaseScreen::echoScopeVisibilityChanged);
    // Setup titles are ignored while the setup side is hidden, so they cannot overwrite the
    // runtime title.
    connect(m_setup_screens, &SetupScreens::signalRightTitleLabelText, this, [this](const QString& text) {
        if (m_setup_screens->isVisible())
            m_title_label_right->setText(text);
    });
    connect(m_setup_screens, &SetupScreens::signalLeftTitleLabelText, m_title_label_left, &QLabel::setText);
    connect(m_keyboard_screen->getKeyboard(), &QVirtualKeyboard::keyPressed, this, &BaseScreen::buzzerTouchBeep);
    connect(m_password_widget->getKeyboard(), &QVirtualKeyboard::keyPressed, this, &BaseScreen::buzzerTouchBeep);
    connect(m_no_activity_timer, &QTimer::timeout, this, &BaseScreen::goDirectlyToRuntimeScreen);
    connect(m_brightness_slider_wrapper, &BrightnessSliderWrapper::sliderHidden, m_standby_dimming_slider_holder,
            &QWidget::hide);
    connect(ThemeColorSingleton::instance(), &ThemeColorSingleton::colorChanged, this,
            &BaseScreen::reloadUpAndDownArrowIcons);
    // Status changes of the calibration open or close the SNR panel through
    // setSnrCalibrationStatus.
    connect(ESDataClass::instance()->getESSetup()->getSnrCalibSetup(), &SnrCalibrationSetup::StatusChanged, this,
            &BaseScreen::setSnrCalibrationStatus);
    connect(ESDataClass::instance()->getESSetup()->getOtherSettings(), &ESOtherSettings::FailureReportChanged, this,
            &BaseScreen::showFailureReport);
}

// Each theme marker pair of a style sheet becomes one rule per palette
// colour, selected by the widget's ThemeColor property.
void BaseScreen::initializeStyleSheets()
{
    // Captures the selector between "selector=" and "=s"; parentheses and "=" cannot occur inside
    // it.
    static const QRegularExpression selectorMarker(QStringLiteral("/\\*selector=([^(=)]+)=s\\*/"));
    static const QRegularExpression themeMarker(QStringLiteral("/\\*theme1:([^\\*]+)\\*/"));
    static const QStringList properties{QStringLiteral("color"), QStringLiteral("background-color"),
                                        QStringLiteral("border-color"), QStringLiteral("gridline-color")};
    QHash<QString, QStringList> rules;
    for (const QString& property : properties) {
        // Builds one rule per palette colour and property, shaped as
        // [ThemeColor="<name>"]{<property>:<rgb>;}.
        for (int color = 0; color < CustomColorDefinitions::ListOfColors.size(); ++color) {
            rules[property].append(QStringLiteral("[ThemeColor=\"") + CustomColorDefinitions::getColorNameFromEnum(color)
                                   + QStringLiteral("\"]{") + property + QLatin1Char(':')
                                   + CustomColorDefinitions::getColorRgbFromEnum(color) + QStringLiteral(";}"));
        }
    }
    // Only children that exist now are processed; widgets created later, such as the standby
    // cover, keep their sheets unchanged.
    for (QWidget* widget : findChildren<QWidget*>()) {
        QString sheet = widget->styleSheet();
        if (!sheet.contains(QLatin1String("/*theme1:")))
            continue;
        QStringList selectors;
        auto selectorMatches = selectorMarker.globalMatch(sheet);
        while (selectorMatches.hasNext())
            selectors.append(selectorMatches.next().captured(1));
        sheet.remove(selectorMarker);
        QString added;
        bool themed = false;
        auto themeMatches = themeMarker.globalMatch(sheet);
        while (themeMatches.hasNext()) {
            const QString property = themeMatches.next().captured(1);
            themed = true;
            // Selectors pair with theme markers in order. In the custom layout's sheet both
            // selectors are "*", so its color and border-color markers become
            // "*[ThemeColor=...]{color:...;}" and "*[ThemeColor=...]{border-color:...;}" rules. A
            // marker with no selector left gets bare rules, and a property outside the four yields
            // no rules, though its marker is still removed.
            const QString selector = selectors.isEmpty() ? QString() : selectors.takeFirst();
            for (const QString& rule : rules.value(property))
                added += selector + rule;
        }
        if (!themed)
            continue;
        sheet.remove(themeMarker);
        widget->setStyleSheet(sheet + added);
        // Unpolishing and polishing make the style apply the new sheet immediately.
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
    }
}

// ------------------------------------------------------------ navigation

QWidget* BaseScreen::getScopeWidget() const
{
    return m_setup_screens->getScopeWidget();
}

QWidget* BaseScreen::getHistoryScreen() const
{
    return m_setup_screens->getHistoryScreen();
}

QWidget* BaseScreen::getcommunicationInfoTable() const
{
    return m_setup_screens->getComsInfoTable();
}

QString BaseScreen::getSelectedSystem()
{
    return m_selected_system;
}

void BaseScreen::setSelectedSystem(const QString& system)
{
    m_selected_system = system;
}

QString BaseScreen::getSelectedSystemType()
{
    return m_selected_system_type;
}

void BaseScreen::setSelectedSystemType(const QString& type)
{
    m_selected_system_type = type;
}

void BaseScreen::init()
{
    // Runs once; later calls return at once.
    if (m_initialized)
        return;
    m_initialized = true;
    initRuntimeScreens();
    m_setup_screens->init();
    // Reapplies the stored brightness without the alarm floor, which is the first time the overlay
    // and the DimmingController receive a value.
    setBrightness(int(getBrightness()), false);
}

void BaseScreen::goToRuntimeScreen()
{
    // Switching to index 1 stops the no-activity timer through
    // on_stacked_basescreen_currentChanged.
    m_stacked_basescreen->setCurrentIndex(1);
    showRuntimePage(m_selected_system_type.toInt());
    m_config_button->setText(QStringLiteral("Config"));
    m_transducer_button->show();
    m_unit_button->show();
    m_title_label_left->setText(QStringLiteral("TKA100 EchoSounder"));
}

void BaseScreen::goToSetupMenu(int index)
{
    // Index 0 restarts the no-activity countdown through on_stacked_basescreen_currentChanged
    // whenever the page actually changes.
    m_transducer_button->hide();
    m_stacked_basescreen->setCurrentIndex(0);
    m_setup_screens->getSystemsStack()->setCurrentIndex(0);
    m_setup_screens->getMenusStack()->setCurrentIndex(index);
    m_config_button->setText(QStringLiteral("Back"));
}

void BaseScreen::goToMainSetupScreen()
{
    // The setup menu shown is the one for the selected system type.
    goToSetupMenu(m_selected_system_type.toInt());
    m_title_label_right->setText(QStringLiteral("ES System Setup"));
}

void BaseScreen::goToHigherLevelSetupScreen()
{
    // Returns the inner menu to its first page and forgets it, so the next Back press is handled
    // by the later branches of configButtonNavigate.
    if (m_inner_menu_stack)
        m_inner_menu_stack->setCurrentIndex(0);
    m_inner_menu_stack = nullptr;
}

void BaseScreen::configButtonNavigate()
{
    // The checks run in priority order and each ends the press. A page that asked for Config
    // presses gets only the signal, and an open echo scope is only closed. Otherwise the press
    // steps one level: runtime to main setup, main setup to runtime, inner menu to its first page,
    // and any other setup page back to the main setup with the previously selected system.
    if (m_emit_config_button_clicked) {
        emit configButtonClicked();
        return;
    }
    if (m_echo_scope_visible) {
        if (QWidget* scope = getScopeWidget())
            scope->hide();
        return;
    }
    if (m_stacked_basescreen->currentIndex() == 1) {
        m_unit_button->hide();
        goToMainSetupScreen();
    } else if (m_setup_screens->getSystemsStack()->currentIndex() == 0) {
        goToRuntimeScreen();
    } else if (m_inner_menu_stack) {
        goToHigherLevelSetupScreen();
    } else {
        goToMainSetupScreen();
        m_setup_screens->viewPreviouslySelectedSystem();
    }
}

void BaseScreen::goDirectlyToRuntimeScreen()
{
    if (m_emit_config_button_clicked)
        emit configButtonClicked();
    if (m_echo_scope_visible) {
        if (QWidget* scope = getScopeWidget())
            scope->hide();
    }
    // Passes through the main setup screen first, which resets the setup stacks to their top
    // before the runtime side is shown. Unlike in configButtonNavigate, the signal and scope steps
    // do not end the call.
    goToMainSetupScreen();
    goToRuntimeScreen();
}

void BaseScreen::goToDiagnosticSetupScreen()
{
    if (m_emit_config_button_clicked)
        emit configButtonClicked();
    if (m_echo_scope_visible) {
        if (QWidget* scope = getScopeWidget())
            scope->hide();
    }
    m_unit_button->hide();
    goToMainSetupScreen();
    m_setup_screens->goToDiagnosticSetupScreen();
}

void BaseScreen::runtimeTitleChanged(const QString& text)
{
    if (m_runtime_screens->isVisible() && !runtimeIsLent())
        m_title_label_right->setText(text);
}

void BaseScreen::slotEnteredInnerMenu(QStackedWidget* stack)
{
    m_inner_menu_stack = stack;
}

void BaseScreen::setEmitSignalWhenConfigBtnIsClicked(bool emitSignal)
{
    m_emit_config_button_clicked = emitSignal;
}

void BaseScreen::on_config_button_pressed()
{
    // A release before 2 s counts as a short press; see on_config_button_released.
    m_config_button_hold_timer->start();
}

// A release before the hold time is a short press; the hold timer's end,
// and any release after it, go straight to the runtime side.
void BaseScreen::on_config_button_released()
{
    if (m_config_button_hold_timer->isActive()) {
        m_config_button_hold_timer->stop();
        configButtonNavigate();
        return;
    }
    goDirectlyToRuntimeScreen();
}

void BaseScreen::on_stacked_basescreen_currentChanged(int index)
{
    // The countdown runs only while the setup side is shown.
    if (index == 1)
        m_no_activity_timer->stop();
    else
        m_no_activity_timer->start();
}

bool BaseScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    // start() on a running timer restarts it, and a stopped timer stays stopped, so presses on the
    // runtime side start nothing.
    if (m_no_activity_timer->isActive())
        m_no_activity_timer->start();
    // inherits() matches class names along the meta-object chain, so subclasses of these widgets
    // beep as well.
    if (qobject_cast<QPushButton*>(watched) || watched->inherits("RuntimeWidget")
        || watched->inherits("RuntimeWidgetES"))
        emit buzzerTouchBeep();
    // Never consumes the event, so the press still reaches its target.
    return false;
}

void BaseScreen::repaintClockLabel()
{
    bool valid = true;
    // Local junction-box time wins over UTC. With neither valid, only a blinking placeholder is
    // shown and m_clock_time keeps its last value.
    if (ApplicationDateTime::isLocJbTimeValid()) {
        m_clock_suffix = QStringLiteral("LOC");
        m_clock_time = ApplicationDateTime::currentDateTimeLoc().time();
    } else if (ApplicationDateTime::isUtcJbTimeValid()) {
        m_clock_suffix = QStringLiteral("<i>UTC</i>");
        m_clock_time = ApplicationDateTime::currentDateTimeUtc().time();
    } else {
        valid = false;
    }
    if (valid) {
        // Blinking drops the colon on alternate ticks, so 14:05 shows "14:05 LOC" and then "14 05
        // LOC". The <i> tags make QLabel render the UTC suffix in italics.
        const QString format = m_clock_blink ? QStringLiteral("HH mm") : QStringLiteral("HH:mm");
        m_clock_label->setText(m_clock_time.toString(format) + QLatin1Char(' ') + m_clock_suffix);
    } else {
        m_clock_label->setText(m_clock_blink ? QString() : QStringLiteral("  :  "));
    }
    m_clock_blink = !m_clock_blink;
}

void BaseScreen::showWarningMessage(const QString& text)
{
    m_warning_message_label->setText(text);
    m_warning_message_label->show();
    // The dimming layer goes back on top so a warning is dimmed with the rest of the screen.
    m_warning_message_label->raise();
    m_brightness_widget->raise();
}

void BaseScreen::hideWarningMessage()
{
    m_warning_message_label->hide();
}

void BaseScreen::showNoCommunicationWarning(bool show)
{
    if (show) {
        refreshAlarmWidget();
        m_no_comm_label->show();
    } else {
        m_no_comm_label->hide();
    }
}

void BaseScreen::unitChanged(const QString& value)
{
    m_unit_button->setText(value);
}

void BaseScreen::on_unit_button_released()
{
    // The lock applies even when the enum info below is missing.
    m_unit_button->setEnabled(false);
    m_unit_button_locked = true;
    QTimer::singleShot(UnitButtonLockMs, this, &BaseScreen::enableUnitButton);
    ESOptionsSetup* options = ESDataClass::instance()->getESSetup()->getSetupSetup()->getOptionsSetup();
    EnumPropertyInfo* info = ESDataInfoClass::instance()->getSetupInfo()->getEnumPropertyInfo(
        QStringLiteral("ScalesDepth"), options->objectName());
    if (info)
        info->goToNextEnum(false);
}

void BaseScreen::enableUnitButton()
{
    m_unit_button->setEnabled(true);
    m_unit_button_locked = false;
}

void BaseScreen::setUnitButtonPos(const QPoint& position)
{
    m_unit_button->move(position);
}

void BaseScreen::navigateRuntimeScreen(const QString& command)
{
    // Any other command is ignored.
    if (command == QLatin1String("EPV_TRANS_RIGHT"))
        runtimeStepRight();
    else if (command == QLatin1String("EPV_TRANS_LEFT"))
        runtimeStepLeft();
}

void BaseScreen::navigateDirect(QString path)
{
    // findChild searches recursively and returns the first widget with that object name; an
    // unknown name changes nothing.
    QWidget* target = m_custom_layout->findChild<QWidget*>(path);
    if (!target)
        return;
    QWidget* child = target;
    // Walks up from the target, making each enclosing QStackedWidget show the branch that contains
    // it. For a page in a setup menu stack, this selects that page, then selects SetupScreens in
    // the base stack, and stops there.
    for (QWidget* parent = target->parentWidget(); parent; child = parent, parent = parent->parentWidget()) {
        if (auto* stack = qobject_cast<QStackedWidget*>(parent)) {
            stack->setCurrentWidget(child);
            if (stack == m_stacked_basescreen)
                break;
        }
    }
}

// The echogram views show the depth below the transducer while a
// calibration is shown; the pages' own references are left as chosen.
void BaseScreen::setSnrCalibrationStatus(int status)
{
    // Any non-zero status shows the panel below the dimming layer and returns to the runtime
    // calibration page, so each further status change during a calibration navigates there again.
    if (status != 0) {
        m_snr_calibration_widget->show();
        m_snr_calibration_widget->stackUnder(m_brightness_widget);
        goDirectlyToRuntimeScreen();
        runtimeShowCalibrationPage();
        return;
    }
    m_snr_calibration_widget->hide();
}

// What the junction box could not do for the officer: a named setup set or
// a printed echogram.
void BaseScreen::showFailureReport(int failure)
{
    static const QHash<int, QString> texts{
        {ESOtherSettings::SetupSaveFailed, QStringLiteral("The setup could not be saved. Check the USB stick.")},
        {ESOtherSettings::SetupRestoreFailed, QStringLiteral("The setup could not be restored. Check the USB stick.")},
        {ESOtherSettings::PrintHandOffFailed, QStringLiteral("The echogram could not be handed to the printer.")},
        {ESOtherSettings::PrintFileWriteFailed, QStringLiteral("The echogram could not be written for printing.")}};
    // Failure codes outside the table are ignored without a dialog.
    const auto text = texts.constFind(failure);
    if (text != texts.constEnd())
        m_custom_dialog->showDialog(text.value(), QStringLiteral("x"), 0);
}

void BaseScreen::echoScopeVisibilityChanged(bool is_visible)
{
    m_echo_scope_visible = is_visible;
}

void BaseScreen::raiseBrightnessWidget()
{
    m_brightness_widget->show();
    m_brightness_widget->raise();
}

void BaseScreen::closeEvent(QCloseEvent* event)
{
    // Listeners hear aboutToClose before the close is accepted.
    emit aboutToClose();
    event->accept();
}

void BaseScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_keyboard_screen->resize(size());
    m_password_widget->resize(size());
    placeAlarmWidget(size());
}

void BaseScreen::placeAlarmWidget(QSize size)
{
    // The fixed size is 45 % of the width by 40 % of the height, placed at 30 % of the width,
    // which for 800x480 gives 360x192 at x=240.
    m_alarm_widget->setFixedSize(int(0.45 * size.width()), int(0.4 * size.height()));
    m_alarm_widget->move(int(0.3 * size.width()), 0);
    updateAlarmWidgetSizes();
}

// ------------------------------------------------- brightness and standby

double BaseScreen::getBrightness() const
{
    // Standby and normal brightness are separate values on the 0–255 scale, and only the one for
    // the current mode is reported.
    return m_in_standby ? m_standby_brightness : m_brightness;
}

void BaseScreen::setBrightness(int brightness, bool applyAlarmMinimum)
{
    if (m_in_standby)
        m_standby_brightness = brightness;
    else
        m_brightness = brightness;
    // Stores the value for the current mode. With applyAlarmMinimum set and a normal brightness
    // below the floor, the alarm floor is shown instead. Otherwise the value is shown, and in
    // standby it bypasses the alarm floor.
    if (applyAlarmMinimum && m_brightness < m_alarm_brightness)
        changeBrightness(m_alarm_brightness, false);
    else
        changeBrightness(brightness, m_in_standby);
}

void BaseScreen::changeBrightness(int brightness, bool ignoreAlarmMinimum)
{
    // While an alarm is active the floor lifts low values to 20, unless the caller opts out as
    // standby does.
    if (m_alarm_active && brightness < m_alarm_brightness && !ignoreAlarmMinimum)
        brightness = m_alarm_brightness;
    // 210 - 4.2 x b, truncated; in tenths so that no binary fraction tips it.
    const int alpha = brightness >= OverlayLimit ? 0 : (2100 - 42 * brightness) / 10;
    // Worked values: b=0 gives 210, b=20 gives 126, b=49 gives (2100-2058)/10 = 4, and b>=50 gives
    // 0. The sheet is rewritten only while the overlay is or was visible, so repeated calls at
    // full brightness skip the restyle, yet the step back to 0 is still applied.
    if (alpha > 0 || m_overlay_alpha > 0)
        m_brightness_widget->setStyleSheet(overlayStyle(alpha));
    m_overlay_alpha = alpha;
    // The controller may be null, in which case only the overlay dims. The signal carries the
    // value after the alarm floor has been applied.
    if (m_dimming_controller)
        m_dimming_controller->setBrightness(brightness);
    emit brightnessChanged(brightness);
}

void BaseScreen::increaseBrightnessToAlarmLevelManually()
{
    // Only raises the brightness: at or above the floor, nothing happens and no signal is sent.
    if (m_brightness >= m_alarm_brightness)
        return;
    setBrightness(m_alarm_brightness, false);
    emit brightnessManuallyChangedToAlarmLevel(BrightnessScale::percentNotBelow(m_alarm_brightness));
}

// In standby the cover keeps the standby brightness; an alert's start and
// end change only the normal brightness.
void BaseScreen::adjustBrightnessToAlarmState(bool alarm_active)
{
    m_alarm_active = alarm_active;
    // The alarm state is always recorded, so later changeBrightness calls apply the floor. When
    // the normal brightness is already at the floor, or in standby, nothing changes now. For
    // example, at brightness 10 an alarm start shows 20 and its end shows 10 again.
    if (m_brightness >= m_alarm_brightness || m_in_standby)
        return;
    changeBrightness(alarm_active ? m_alarm_brightness : m_brightness, false);
}

void BaseScreen::systemOperationModeChanged_goToStandby(bool standby)
{
    if (!standby) {
        leaveStandby();
        return;
    }
    // An existing cover means standby is already on, so a repeated request changes nothing.
    if (m_standby_button)
        return;
    m_in_standby = true;
    // The timer and cover are created anew for each standby and removed again by leaveStandby.
    m_standby_hold_timer = new QTimer(this);
    m_standby_hold_timer->setObjectName(QStringLiteral("standby_hold_timer"));
    m_standby_hold_timer->setSingleShot(true);
    m_standby_hold_timer->setInterval(StandbyHoldMs);
    m_standby_button = new QPushButton(QStringLiteral("STANDBY\n(press and hold\nto activate)"), m_custom_layout);
    m_standby_button->setObjectName(QStringLiteral("standby_button"));
    m_standby_button->setFocusPolicy(Qt::NoFocus);
    m_standby_button->setFixedSize(size());
    m_standby_button->move(0, 0);
    QFont font = m_standby_button->font();
    font.setPixelSize(85);
    m_standby_button->setFont(font);
    m_standby_button->setStyleSheet(QStringLiteral(
        "QPushButton{ background: black; border: transparent; text-align: center; color: rgb(40, 40, 40);}"));
    m_standby_button->show();
    m_standby_button->raise();
    // The dimming layer stays above the cover so the standby brightness applies to it too.
    m_brightness_widget->raise();
    // The standby brightness is shown without the alarm floor, and the slider is set to match.
    changeBrightness(m_standby_brightness, true);
    m_brightness_slider_wrapper->setBrightnessValue(m_standby_brightness, false, true);
    // Both the release and the hold timeout end in standbyButtonReleased, which tells a short tap
    // from a hold.
    connect(m_standby_button, &QPushButton::pressed, this, &BaseScreen::standbyButtonPressed);
    connect(m_standby_button, &QPushButton::released, this, &BaseScreen::standbyButtonReleased);
    connect(m_standby_hold_timer, &QTimer::timeout, this, &BaseScreen::standbyButtonReleased);
}

// The wake-up request comes back here from inside the cover's own signal,
// so the cover and its timer go only once that delivery has returned.
void BaseScreen::leaveStandby()
{
    // Without a cover there is no standby to leave.
    if (!m_standby_button)
        return;
    m_in_standby = false;
    m_standby_button->hide();
    // Disconnected at once because deletion is deferred; until then the cover and timer could
    // otherwise still call the standby slots.
    m_standby_button->disconnect(this);
    m_standby_hold_timer->stop();
    m_standby_hold_timer->disconnect(this);
    m_standby_button->deleteLater();
    m_standby_hold_timer->deleteLater();
    m_standby_button = nullptr;
    m_standby_hold_timer = nullptr;
    m_standby_dimming_slider_holder->hide();
    // Returns to the normal brightness, with the alarm floor.
    changeBrightness(m_brightness, false);
}

void BaseScreen::standbyButtonPressed()
{
    // A press starts the 2 s hold, and the release or the timeout then decides what happens.
    if (m_standby_hold_timer)
        m_standby_hold_timer->start();
}

void BaseScreen::standbyButtonReleased()
{
    if (!m_standby_hold_timer)
        return;
    // A running timer means the press was shorter than 2 s, so the tap opens the slider panel,
    // first lifting a standby brightness of 0 to 8. The timer keeps running, and its later timeout
    // returns here and stops at the visible-panel check.
    if (m_standby_hold_timer->isActive()) {
        if (m_standby_brightness == 0) {
            setBrightness(StandbyWakeBrightness, false);
            m_brightness_slider_wrapper->setBrightnessValue(m_standby_brightness, false, true);
        }
        m_standby_dimming_slider_holder->show();
        m_standby_dimming_slider_holder->raise();
        m_brightness_slider_wrapper->showSlider();
        m_brightness_widget->raise();
        return;
    }
    // While the slider panel is open, a hold does not wake the system; the panel first has to
    // close through the slider wrapper's sliderHidden.
    if (m_standby_dimming_slider_holder->isVisible())
        return;
    // A 2 s hold with no panel open stops the timer and asks to wake the system.
    m_standby_hold_timer->stop();
    m_standby_dimming_slider_holder->hide();
    emit systemWakeUpSignal();
}

void BaseScreen::reloadUpAndDownArrowIcons(enum_ColorPalette color_enum)
{
    const QColor theme = CustomColorDefinitions::getCustomColorFromEnum(color_enum);
    // The icon's alpha channel, drawn in the theme colour.
    auto tinted = [&theme](const QString& path) {
        // Format_ARGB32 is not premultiplied, so the full theme colour combined with each pixel's
        // own alpha is a valid value. The icon keeps its shape and takes the theme colour, first
        // in Bright_Green at start and again on each theme change.
        QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = qRgba(theme.red(), theme.green(), theme.blue(), qAlpha(line[x]));
        }
        return QPixmap::fromImage(image);
    };
    m_arrow_down->setPixmap(tinted(QStringLiteral(":/Resources/arrow_down.png")));
    m_arrow_up->setPixmap(tinted(QStringLiteral(":/Resources/arrow_up.png")));
}
