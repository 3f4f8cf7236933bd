#pragma once

#include "widgets/customcolordefinitions.h"
#include "widgets/dialoghost.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QTime>
#include <QWidget>

class BrightnessSliderWrapper;
class ColorThemeScreen;
class CustomDialog;
class CustomLayout;
class DimmingController;
class ES_Alerts;
class KeyBoardScreen;
class LongPressMenuScreen;
class PasswordWidget;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSlider;
class QStackedWidget;
class RuntimeScreens;
class QTimer;
class SetupLongPressScreen;
class SetupScreens;
class SimulationControlWidget;
class SnrCalibrationWidget;

// The one top-level window of the display: the runtime side and the setup
// side in one stack, the title bar with clock, titles, logo and config
// button, the depth-unit and transducer buttons, and every full-screen
// overlay the screens pop up (keyboard, password entry, alert bar, shared
// dialog, long-press menus, warnings, the dimming overlay). It moves between
// the two sides, keeps the clock, and sets the brightness and standby.
// Any widget reaches it as its window (DialogHost).
class BaseScreen : public QWidget, public DialogHost
{
    Q_OBJECT
public:
    BaseScreen(ES_Alerts* alerts, DimmingController* dimmingController, QWidget* parent = nullptr);
    ~BaseScreen() override;

    // Once: the runtime side, the setup side, then the start brightness.
    void init();

    CustomDialog* getCustomDialog() const override { return m_custom_dialog; }
    SetupLongPressScreen* getSetupLongPressScreen() const { return m_setup_long_press_menu; }
    QWidget* getRuntimeScreens() const { return m_runtime_screens; }
    // The runtime side; none while a stand-in takes its place.
    RuntimeScreens* runtimeScreens() const;
    SetupScreens* getSetupScreens() const { return m_setup_screens; }
    QWidget* getScopeWidget() const;
    QWidget* getHistoryScreen() const;
    QWidget* getcommunicationInfoTable() const;
    KeyBoardScreen* getKeyboardScreen() const { return m_keyboard_screen; }
    PasswordWidget* getPasswordWidget() const { return m_password_widget; }
    QWidget* getAlarmWidget() const { return m_alarm_widget; }

    static QString getSelectedSystem();
    static void setSelectedSystem(const QString& system);
    static QString getSelectedSystemType();
    static void setSelectedSystemType(const QString& type);

    // Brightness on the backlight scale 0 to 255: the standby brightness in
    // standby, else the normal one.
    double getBrightness() const;
    void setBrightness(int brightness, bool applyAlarmMinimum);
    // Raises a normal brightness below the alarm minimum to it (the
    // echogram page asks when the operator could not see the screen).
    void increaseBrightnessToAlarmLevelManually();
    bool isInStandby() const { return m_in_standby; }
    int overlayAlpha() const { return m_overlay_alpha; }
    QPushButton* standbyCover() const { return m_standby_button; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void buzzerTouchBeep();
    void aboutToClose();
    void configButtonClicked();
    void systemWakeUpSignal();
    void brightnessChanged(int brightness);
    void brightnessManuallyChangedToAlarmLevel(int brightness);

public slots:
    void goToRuntimeScreen();
    void goToSetupMenu(int index);
    void goToMainSetupScreen();
    void goToHigherLevelSetupScreen();
    void configButtonNavigate();
    void goDirectlyToRuntimeScreen();
    void goToDiagnosticSetupScreen();
    void slotEnteredInnerMenu(QStackedWidget* stack);
    // The runtime side's title, shown while that side is visible and not
    // lent to the runtime screen setup as its preview.
    void runtimeTitleChanged(const QString& text);
    void setEmitSignalWhenConfigBtnIsClicked(bool emitSignal);
    void on_config_button_pressed();
    void on_config_button_released();
    void on_stacked_basescreen_currentChanged(int index);
    void repaintClockLabel();
    void showWarningMessage(const QString& text);
    void hideWarningMessage();
    void showNoCommunicationWarning(bool show);
    void unitChanged(const QString& value);
    void on_unit_button_released();
    void enableUnitButton();
    void setUnitButtonPos(const QPoint& position);
    void navigateRuntimeScreen(const QString& command);
    void navigateDirect(QString path);
    void setSnrCalibrationStatus(int status);
    void showFailureReport(int failure);
    void echoScopeVisibilityChanged(bool is_visible);
    void raiseBrightnessWidget() override;
    void reloadUpAndDownArrowIcons(enum_ColorPalette color_enum);
    void adjustBrightnessToAlarmState(bool alarm_active);
    void systemOperationModeChanged_goToStandby(bool standby);
    void standbyButtonPressed();
    void standbyButtonReleased();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUi();
    void setupTitleBar();
    void setupOverlays();
    void setupSliderPanel();
    void raiseInFormOrder();
    void initializeMembers(ES_Alerts* alerts);
    void initializeModelInterface();
    void initializeOtherGuiElements();
    void initializeStyleSheets();
    void createConnections();
    void changeBrightness(int brightness, bool ignoreAlarmMinimum);
    void leaveStandby();
    void placeAlarmWidget(QSize size);

    // The parts built by other modules of the display; each is made in one
    // place so that the real widget replaces the stand-in there alone.
    QWidget* createRuntimeScreens(QWidget* parent);
    QWidget* createAlarmWidget(ES_Alerts* alerts, QWidget* parent, QWidget* overlay);
    void initRuntimeScreens();
    bool runtimeIsLent() const;
    void showRuntimePage(int index);
    void runtimeStepRight();
    void runtimeStepLeft();
    void runtimeShowCalibrationPage();
    void updateAlarmWidgetSizes();
    void refreshAlarmWidget();

    QHBoxLayout* m_horizontal_layout = nullptr;
    CustomLayout* m_custom_layout = nullptr;
    QLabel* m_clock_label = nullptr;
    QPushButton* m_config_button = nullptr;
    QLabel* m_title_label_left = nullptr;
    QStackedWidget* m_stacked_basescreen = nullptr;
    SetupScreens* m_setup_screens = nullptr;
    QWidget* m_runtime_screens = nullptr;
    QWidget* m_brightness_widget = nullptr;
    QLabel* m_icon_label = nullptr;
    LongPressMenuScreen* m_long_press_menu = nullptr;
    ColorThemeScreen* m_color_theme_screen = nullptr;
    SetupLongPressScreen* m_setup_long_press_menu = nullptr;
    CustomDialog* m_custom_dialog = nullptr;
    QPushButton* m_transducer_button = nullptr;
    QPushButton* m_unit_button = nullptr;
    QLabel* m_title_label_right = nullptr;
    QWidget* m_standby_dimming_slider_holder = nullptr;
    QPushButton* m_brightness_red_button = nullptr;
    QLabel* m_brightness_value_label = nullptr;
    QLabel* m_arrow_down = nullptr;
    QLabel* m_arrow_up = nullptr;
    QPushButton* m_brightness_inc_button = nullptr;
    QSlider* m_brightness_slider = nullptr;
    QLabel* m_warning_message_label = nullptr;
    SimulationControlWidget* m_simulation_control_widget = nullptr;
    SnrCalibrationWidget* m_snr_calibration_widget = nullptr;
    QLabel* m_no_comm_label = nullptr;

    KeyBoardScreen* m_keyboard_screen = nullptr;
    PasswordWidget* m_password_widget = nullptr;
    QWidget* m_alarm_widget = nullptr;
    BrightnessSliderWrapper* m_brightness_slider_wrapper = nullptr;
    QTimer* m_clock_timer = nullptr;
    QTimer* m_config_button_hold_timer = nullptr;
    QTimer* m_no_activity_timer = nullptr;
    DimmingController* m_dimming_controller = nullptr;

    bool m_clock_blink = true;
    QString m_clock_suffix;
    QTime m_clock_time;
    QPointer<QStackedWidget> m_inner_menu_stack;
    bool m_emit_config_button_clicked = false;
    bool m_echo_scope_visible = false;
    bool m_initialized = false;
    bool m_unit_button_locked = false;

    int m_brightness = 128;
    int m_standby_brightness = 13;
    int m_alarm_brightness = 20;
    bool m_alarm_active = false;
    bool m_in_standby = false;
    int m_overlay_alpha = 0;
    QPushButton* m_standby_button = nullptr;
    QTimer* m_standby_hold_timer = nullptr;

    static QString m_selected_system;
    static QString m_selected_system_type;
};
