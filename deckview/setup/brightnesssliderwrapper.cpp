/*
 * Turns a slider, two step buttons and a label into a brightness control for the main window. The
 * buttons move the slider by one step, and every value change runs sliderMoved. That method
 * refreshes the label, restarts the single-shot inactivity timer for non-permanent panels, and
 * writes the value to the BaseScreen unless showValue is syncing the slider. m_updating marks
 * those syncs, and m_force makes setBrightnessValue apply a value the screen already has.
 */
#include "brightnesssliderwrapper.h"

#include "screens/basescreen.h"
#include "screens/brightnessscale.h"
#include "settings/esdataclass.h"
#include "settings/eslocalsetup.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>

BrightnessSliderWrapper::BrightnessSliderWrapper(QSlider* slider, QPushButton* increaseButton,
                                                 QPushButton* decreaseButton, QLabel* label, bool permanent,
                                                 QWidget* parent, bool standby)
    : QObject(parent)
    , m_slider(slider)
    , m_label(label)
    , m_parent(parent)
    , m_permanent(permanent)
    , m_standby(standby)
{
    // Single-shot, so sliderHidden fires once, 2400 ms (8 × 300) after the last restart.
    m_inactivity_timer.setSingleShot(true);
    m_inactivity_timer.setInterval(InactivityMs);
    connect(&m_inactivity_timer, &QTimer::timeout, this, &BrightnessSliderWrapper::inactivityEnded);
    connect(m_slider, &QSlider::valueChanged, this, &BrightnessSliderWrapper::sliderMoved);
    connect(increaseButton, &QPushButton::pressed, this, &BrightnessSliderWrapper::increase);
    connect(decreaseButton, &QPushButton::pressed, this, &BrightnessSliderWrapper::decrease);
    if (BaseScreen* main = screen())
        showValue(int(main->getBrightness()));
}

BaseScreen* BrightnessSliderWrapper::screen() const
{
    return m_parent ? qobject_cast<BaseScreen*>(m_parent->window()) : nullptr;
}

void BrightnessSliderWrapper::setBrightnessValue(int value, bool force, bool alarmFloor)
{
    m_force = force;
    m_alarm_floor = alarmFloor;
    // QSlider emits no valueChanged for an unchanged value, so sliderMoved is called directly to
    // still honour force.
    if (value == m_slider->value())
        sliderMoved(value);
    else
        m_slider->setValue(value);
}

void BrightnessSliderWrapper::showValue(int value)
{
    m_updating = true;
    m_slider->setValue(value);
    m_updating = false;
    // Reads the slider back because it clamps the value to its range.
    showPercentage(m_slider->value());
}

void BrightnessSliderWrapper::showSlider()
{
    if (BaseScreen* main = screen())
        showValue(int(main->getBrightness()));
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
    // A sync from showValue stops here, so it neither writes the brightness back nor emits
    // valueChanged.
    if (m_updating)
        return;
    BaseScreen* main = screen();
    if (main && (value != int(main->getBrightness()) || m_force)) {
        main->setBrightness(value, m_permanent && m_alarm_floor);
        m_force = false;
    }
    emit valueChanged(value);
}

void BrightnessSliderWrapper::updateSetupValue()
{
    BaseScreen* main = screen();
    if (!main)
        return;
    RemoteDimmingSetup* dimming = ESDataClass::instance()->getESLocalSetup()->getDimmingSetup();
    // The shared percentage is 0 to 99: full brightness publishes 99.
    const int percent = qMin(99, BrightnessScale::percentFromSteps(int(main->getBrightness())));
    if (dimming->getCurrentBrightnessPercentage() != percent)
        dimming->setCurrentBrightnessPercentage(percent);
}

void BrightnessSliderWrapper::increase()
{
    // At the slider's maximum the new value is clamped back to the current one, so no signal
    // follows.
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
