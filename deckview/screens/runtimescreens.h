#pragma once

#include "widgets/customcolordefinitions.h"

#include <QList>
#include <QPointer>
#include <QSize>
#include <QTimer>
#include <QWidget>

class BrightnessSliderWrapper;
class QAbstractButton;
class QPushButton;
class QStackedWidget;
class RuntimePressFilter;
class RuntimeWidgetES;
class TransducerFrequencySelector;
namespace Ui {
class RuntimeScreens;
}

// The runtime side of the main window: pages A, B and C, each an echogram
// holder with five information buttons and three bottom bars, beside the
// brightness and page navigation column. It decides which page is shown
// (each page belongs to one sensor channel, so stepping pages switches the
// junction box's channel and a channel switched by the junction box shows
// its page), which bars are visible, slides the information away after five
// seconds when the page says so and brings it back on a touch, asks about
// automatic channel switching, and rescales itself when the runtime page
// setup screen borrows it as its preview.
class RuntimeScreens : public QWidget
{
    Q_OBJECT
public:
    explicit RuntimeScreens(QWidget* parent = nullptr);
    ~RuntimeScreens() override;

    void init();
    QStackedWidget* getStack() const;
    QStackedWidget* getStackedSystems() const;
    QStackedWidget* getStackES() const;
    int getCurrentPageIndex() const { return m_current_page_index; }
    bool infoIsVisible() const { return m_info_visible; }
    bool bottomInfoIsVisible() const { return m_bottom_info_visible; }
    bool isInRuntimeSetupScreen() const;
    void setTransducerButton(QPushButton* button);
    int getInformationWidgetWidth() const;
    void setParent(QWidget* parent);
    void navigateLeftFromEpvCommand();
    void navigateRightFromEpvCommand();
    void navigateToCalibrationFriendlyPage();
    void showBottomAndSideInfo();
    void showSideInfo();
    void showBottomInfo();

    // The parts the tests and the main window look at.
    QList<QWidget*> bottomBarButtons() const { return m_bottom_bar_buttons; }
    QList<RuntimeWidgetES*> echogramHolders() const;
    QWidget* holderWidget(int page) const;
    QTimer* infoHideTimer() { return &m_info_hide_timer; }
    QTimer* channelSwitchHoldTimer() { return &m_channel_switch_hold_timer; }
    bool isPageEnabled(int page) const;
    QPushButton* navigateLeftButton() const;
    QPushButton* navigateRightButton() const;
    BrightnessSliderWrapper* brightnessSliderWrapper() const { return m_brightness_slider_wrapper; }

signals:
    void makeChange(QAbstractButton* button);
    void changeEchogramSource(int index);
    void signalLeftTitleLabelText(QString text);
    void signalRightTitleLabelText(QString text);

public slots:
    void show_TurningOff_AutoChannelSwitchingDialog();
    void show_TurningOn_AutoChannelSwitchingDialog();
    void destroyConnectionsToChannelSwitchingDialog();
    void turnOff_AutoChannelSwitching();
    void turnOn_AutoChannelSwitching();
    void autoFunctionsChanged(int value);
    void on_navigate_left_button_pressed();
    void on_navigate_left_button_released();
    void navigateLeft();
    void on_navigate_right_button_pressed();
    void on_navigate_right_button_released();
    void navigateRight();
    void on_stacked_ES_runtime_currentChanged(int index);
    void bottomAndSideInfoTimerTimeout();
    void hideSideInfo();
    void hideBottomInfo();
    void InformationsAFixedChanged(QString informations);
    void informationsBFixedChanged(QString informations);
    void informationsCFixedChanged(QString informations);
    void bottomBarsAFixedChanged(QString bottom_bars);
    void bottomBarsBFixedChanged(QString bottom_bars);
    void bottomBarsCFixedChanged(QString bottom_bars);
    void bottomBar2AChanged(QString information);
    void bottomBar3AChanged(QString information);
    void bottomBar2BChanged(QString information);
    void bottomBar3BChanged(QString information);
    void bottomBar2CChanged(QString information);
    void bottomBar3CChanged(QString information);
    void on_transducer_select_button_clicked();
    void reloadBrightnessAndNavigationIcons(enum_ColorPalette color_enum);
    void channelChanged(int channel);
    void showPageChanged(bool show_page, int page);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setUpMembers();
    void installPressFilter();
    void setUpOtherElements();
    void connectPageSettings();
    void navigate(int step);
    void pressNavigationButton();
    void releaseNavigationButton(void (RuntimeScreens::*step)());
    bool autoChannelSwitchingOn() const;
    void setAutoChannelSwitching(int value);
    void askAboutAutoChannelSwitching(const QString& question, void (RuntimeScreens::*yes)());
    void publishActivePage(int index);
    void showBottomBar(int bar, const QString& information);
    void resizeHolders(const QSize& base);
    void selectConnectorOfShownPage();
    void rescaleForPreview(double fx, double fy);
    bool inMainWindow() const;

    Ui::RuntimeScreens* ui;
    QTimer m_channel_switch_hold_timer;
    QTimer m_info_hide_timer;
    bool m_info_visible = true;
    bool m_information_fixed[3] = {true, true, true};
    bool m_bottom_info_visible = true;
    bool m_bottom_bars_fixed[3] = {true, true, true};
    QList<QWidget*> m_bottom_bar_buttons;
    RuntimePressFilter* m_press_filter = nullptr;
    bool m_initialized = false;
    QSize m_full_holder_size;
    QSize m_side_info_holder_size;
    QList<QList<bool>> m_page_enabled;
    int m_current_page_index = 0;
    QPointer<QPushButton> m_transducer_button;
    TransducerFrequencySelector* m_transducer_frequency_selector = nullptr;
    BrightnessSliderWrapper* m_brightness_slider_wrapper = nullptr;

    // Page A's information entries kept while the automatic functions are off.
    bool m_auto_functions_seen = false;
    bool m_auto_functions_off_applied = false;
};
