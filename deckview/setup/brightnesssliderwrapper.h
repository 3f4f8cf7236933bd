#pragma once

#include <QObject>
#include <QTimer>

class BaseScreen;
class QLabel;
class QWidget;
class QPushButton;
class QSlider;

// Drives a brightness slider panel: the slider, the two step buttons and the
// percentage label. Moving it sets the main screen's brightness; after a
// while without a touch the panel reports that it hides itself.
class BrightnessSliderWrapper : public QObject
{
    Q_OBJECT
public:
    BrightnessSliderWrapper(QSlider* slider, QPushButton* increase, QPushButton* decrease, QLabel* label,
                            bool permanent, QWidget* parent, bool standby);

    // Puts value on the slider and applies it to the main screen when it
    // differs from the main screen's brightness or force is set; alarmFloor
    // keeps a permanent slider's value at least at the alarm brightness.
    void setBrightnessValue(int value, bool force, bool alarmFloor);
    // Starts the panel's time without a touch.
    void showSlider();
    int value() const;

    static constexpr int InactivityMs = 8 * 300;

signals:
    void sliderHidden();
    // After every handled slider value.
    void valueChanged(int value);

public slots:
    // Publishes the main screen's brightness as CurrentBrightnessPercentage.
    void updateSetupValue();

private slots:
    void sliderMoved(int value);
    void increase();
    void decrease();
    void inactivityEnded();

private:
    void showPercentage(int value);
    void showValue(int value);
    // The main window, reached through the parent's window when it is one.
    BaseScreen* screen() const;

    QSlider* m_slider = nullptr;
    QLabel* m_label = nullptr;
    QWidget* m_parent = nullptr;
    bool m_force = false;
    bool m_alarm_floor = true;
    bool m_permanent = false;
    bool m_standby = false;
    bool m_updating = false;
    QTimer m_inactivity_timer;
};
