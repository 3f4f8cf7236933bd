#pragma once

#include <QObject>
#include <QTimer>

class BaseScreen;
class QLabel;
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
                            bool permanent, BaseScreen* screen, bool standby);

    // Shows value on the slider and the label without applying it again.
    void setBrightnessValue(int value, bool publish, bool force);
    // Starts the panel's time without a touch.
    void showSlider();
    int value() const;

    static constexpr int InactivityMs = 8 * 300;

signals:
    void sliderHidden();

private slots:
    void sliderMoved(int value);
    void increase();
    void decrease();
    void inactivityEnded();

private:
    void showPercentage(int value);

    QSlider* m_slider = nullptr;
    QLabel* m_label = nullptr;
    BaseScreen* m_screen = nullptr;
    bool m_permanent = false;
    bool m_standby = false;
    bool m_updating = false;
    QTimer m_inactivity_timer;
};
