#pragma once

#include <QWidget>

class BaseScreen;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;
class SliderPressFilter;

// The display's brightness control made of a slider, an up and a down
// button and a percentage label held by its parent. Every value goes to the
// main window's brightness; a held button repeats with growing steps. Unless
// permanent, the controls hide after a short time without a touch, and the
// runtime slider then publishes the percentage and follows the dimming
// preset whose brightness matches. It draws nothing itself.
class BrightnessSliderWrapper : public QWidget
{
    Q_OBJECT
public:
    BrightnessSliderWrapper(QSlider* slider, QPushButton* increaseButton, QPushButton* decreaseButton,
                            QLabel* valueLabel, bool permanent, QWidget* parent, bool standbySlider);

    // Applies the value through the slider; a value the slider already has
    // is applied and reported all the same.
    void setBrightnessValue(int value, bool force, bool alarmFloor);
    void showSlider();
    void setShowSliderOnValueChange(bool show);
    int getCurrentBrightness() const;

    // The published percentage stays within what the setting admits.
    static int publishedPercentage(int brightness);

    static constexpr int RepeatFirstMs = 400;
    static constexpr int RepeatNextMs = 70;
    static constexpr int NoActivityTickMs = 300;
    static constexpr int NoActivityTickLimit = 8;

signals:
    void valueChanged(int value);
    void sliderHidden();

public slots:
    void increaseButtonPressed();
    void decreaseButtonPressed();
    void sliderValueChanged(int value);
    void hideBrightnessSlider();
    void increaseBrightnessStep();
    void resetBrightnessStep();
    void updateColorSchemeToMatchBrightness(int brightness);
    void noActivityTimout();
    void showUpdatedSlider(int value);
    void updateSetupValue();

private:
    void restartNoActivityTimer();
    void stepPressed(int brightness);
    BaseScreen* mainWindow() const;

    QSlider* m_slider;
    QPushButton* m_increase_button;
    QPushButton* m_decrease_button;
    QLabel* m_value_label;
    SliderPressFilter* m_press_filter = nullptr;
    QTimer* m_repeat_timer = nullptr;
    QTimer* m_no_activity_timer = nullptr;
    const bool m_permanent;
    const bool m_standby_slider;
    int m_step = 1;
    int m_no_activity_ticks = 0;
    bool m_show_on_value_change = false;
    bool m_force = false;
    bool m_alarm_floor = true;
};
