#include "brightnesssliderwrapper.h"

#include "screens/basescreen.h"
#include "screens/brightnessscale.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>

BrightnessSliderWrapper::BrightnessSliderWrapper(QSlider* slider, QPushButton* increaseButton,
                                                 QPushButton* decreaseButton, QLabel* label, bool permanent,
                                                 BaseScreen* screen, bool standby)
    : QObject(screen)
    , m_slider(slider)
    , m_label(label)
    , m_screen(screen)
    , m_permanent(permanent)
    , m_standby(standby)
{
    m_inactivity_timer.setSingleShot(true);
    m_inactivity_timer.setInterval(InactivityMs);
    connect(&m_inactivity_timer, &QTimer::timeout, this, &BrightnessSliderWrapper::inactivityEnded);
    connect(m_slider, &QSlider::valueChanged, this, &BrightnessSliderWrapper::sliderMoved);
    connect(increaseButton, &QPushButton::pressed, this, &BrightnessSliderWrapper::increase);
    connect(decreaseButton, &QPushButton::pressed, this, &BrightnessSliderWrapper::decrease);
    setBrightnessValue(int(m_screen->getBrightness()), false, true);
}

void BrightnessSliderWrapper::setBrightnessValue(int value, bool, bool)
{
    m_updating = true;
    m_slider->setValue(value);
    m_updating = false;
    showPercentage(m_slider->value());
}

void BrightnessSliderWrapper::showSlider()
{
    setBrightnessValue(int(m_screen->getBrightness()), false, true);
    if (!m_permanent)
        m_inactivity_timer.start();
}

int BrightnessSliderWrapper::value() const
{
    return m_slider->value();
}

void BrightnessSliderWrapper::sliderMoved(int value)
{
    showPercentage(value);
    if (!m_permanent)
        m_inactivity_timer.start();
    if (!m_updating)
        m_screen->setBrightness(value, !m_standby);
}

void BrightnessSliderWrapper::increase()
{
    m_slider->setValue(m_slider->value() + 1);
}

void BrightnessSliderWrapper::decrease()
{
    m_slider->setValue(m_slider->value() - 1);
}

void BrightnessSliderWrapper::inactivityEnded()
{
    emit sliderHidden();
}

void BrightnessSliderWrapper::showPercentage(int value)
{
    m_label->setText(QString::number(BrightnessScale::percentFromSteps(value)) + QLatin1Char('%'));
}
