#include "brightnesssliderwrapper.h"

#include "screens/basescreen.h"
#include "screens/brightnessscale.h"
#include "widgets/sliderpressfilter.h"

#include "settings/esdataclass.h"
#include "settings/eslocalsetup.h"
#include "settings/localdimmingsetup.h"
#include "settings/localdimmingsetupcontainer.h"
#include "settings/remotedimmingsetup.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <algorithm>

namespace {
constexpr int MaxStep = 5;
// The remote dimming setting admits 0 to 99 %.
constexpr int MaxPublishedPercentage = 99;

ESLocalSetup* localSetup()
{
    return ESDataClass::instance()->getESLocalSetup();
}

QString presetForBrightness(int brightness)
{
    const LocalDimmingSetupContainer* presets = localSetup()->getDimmingSetupContainer();
    if (brightness <= presets->getOffDimmingSetup()->getBrightness())
        return QStringLiteral("O");
    if (brightness <= presets->getNightDimmingSetup()->getBrightness())
        return QStringLiteral("N");
    if (brightness > presets->getTwilightDimmingSetup()->getBrightness())
        return QStringLiteral("D");
    return QStringLiteral("K");
}
} // namespace

BrightnessSliderWrapper::BrightnessSliderWrapper(QSlider* slider, QPushButton* increaseButton,
                                                 QPushButton* decreaseButton, QLabel* valueLabel, bool permanent,
                                                 QWidget* parent, bool standbySlider)
    : QWidget(parent)
    , m_slider(slider)
    , m_increase_button(increaseButton)
    , m_decrease_button(decreaseButton)
    , m_value_label(valueLabel)
    , m_permanent(permanent)
    , m_standby_slider(standbySlider)
{
    // Nothing of its own to show: it must never cover its parent's controls.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    m_press_filter = new SliderPressFilter(this);
    m_press_filter->setSlider(m_slider);
    m_repeat_timer = new QTimer(this);
    m_repeat_timer->setObjectName(QStringLiteral("brightness_repeat_timer"));
    m_repeat_timer->setSingleShot(true);
    m_repeat_timer->setInterval(RepeatFirstMs);
    connect(m_repeat_timer, &QTimer::timeout, this, &BrightnessSliderWrapper::increaseBrightnessStep);
    if (!m_permanent) {
        m_no_activity_timer = new QTimer(this);
        m_no_activity_timer->setObjectName(QStringLiteral("brightness_no_activity_timer"));
        m_no_activity_timer->setInterval(NoActivityTickMs);
        connect(m_no_activity_timer, &QTimer::timeout, this, &BrightnessSliderWrapper::noActivityTimout);
    }
    connect(m_increase_button, &QPushButton::pressed, this, &BrightnessSliderWrapper::increaseButtonPressed);
    connect(m_decrease_button, &QPushButton::pressed, this, &BrightnessSliderWrapper::decreaseButtonPressed);
    connect(m_increase_button, &QPushButton::released, this, &BrightnessSliderWrapper::resetBrightnessStep);
    connect(m_decrease_button, &QPushButton::released, this, &BrightnessSliderWrapper::resetBrightnessStep);
    connect(m_slider, &QSlider::valueChanged, this, &BrightnessSliderWrapper::sliderValueChanged);
}

BaseScreen* BrightnessSliderWrapper::mainWindow() const
{
    return qobject_cast<BaseScreen*>(window());
}

int BrightnessSliderWrapper::getCurrentBrightness() const
{
    const BaseScreen* screen = mainWindow();
    return screen ? int(screen->getBrightness()) : m_slider->value();
}

int BrightnessSliderWrapper::publishedPercentage(int brightness)
{
    return std::min(BrightnessScale::percentFromSteps(brightness), MaxPublishedPercentage);
}

void BrightnessSliderWrapper::increaseButtonPressed()
{
    int brightness = getCurrentBrightness();
    if (brightness < m_slider->maximum())
        brightness = std::min(brightness + m_step, m_slider->maximum());
    brightness = std::max(brightness, m_slider->minimum());
    stepPressed(brightness);
}

void BrightnessSliderWrapper::decreaseButtonPressed()
{
    int brightness = getCurrentBrightness();
    if (brightness > m_slider->minimum())
        brightness = std::max(brightness - m_step, m_slider->minimum());
    stepPressed(brightness);
}

void BrightnessSliderWrapper::stepPressed(int brightness)
{
    m_repeat_timer->start();
    m_slider->show();
    m_slider->raise();
    m_value_label->show();
    m_value_label->raise();
    setBrightnessValue(brightness, false, true);
    if (!m_permanent)
        restartNoActivityTimer();
}

// Each press restarts the single-shot timer, so a held button steps every
// 70 ms after the first 400, by one more each time up to five.
void BrightnessSliderWrapper::increaseBrightnessStep()
{
    m_repeat_timer->setInterval(RepeatNextMs);
    if (m_step < MaxStep)
        ++m_step;
    if (m_increase_button->isDown())
        increaseButtonPressed();
    if (m_decrease_button->isDown())
        decreaseButtonPressed();
}

void BrightnessSliderWrapper::resetBrightnessStep()
{
    m_step = 1;
    m_repeat_timer->stop();
    m_repeat_timer->setInterval(RepeatFirstMs);
    if (!m_standby_slider && !m_permanent)
        updateColorSchemeToMatchBrightness(getCurrentBrightness());
}

void BrightnessSliderWrapper::setBrightnessValue(int value, bool force, bool alarmFloor)
{
    m_force = force;
    m_alarm_floor = alarmFloor;
    if (value == m_slider->value())
        sliderValueChanged(value);
    else
        m_slider->setValue(value);
}

void BrightnessSliderWrapper::sliderValueChanged(int value)
{
    BaseScreen* screen = mainWindow();
    if (screen && (value != int(screen->getBrightness()) || m_force)) {
        screen->setBrightness(value, m_permanent && m_alarm_floor);
        m_force = false;
    }
    m_value_label->setText(QString::number(BrightnessScale::percentFromSteps(value)) + QLatin1Char('%'));
    if (!m_permanent) {
        if (m_show_on_value_change)
            showSlider();
        restartNoActivityTimer();
    }
    emit valueChanged(value);
}

void BrightnessSliderWrapper::noActivityTimout()
{
    ++m_no_activity_ticks;
    if (!m_standby_slider && !m_increase_button->isDown() && !m_decrease_button->isDown())
        updateColorSchemeToMatchBrightness(getCurrentBrightness());
    if (m_no_activity_ticks != NoActivityTickLimit)
        return;
    hideBrightnessSlider();
    if (m_standby_slider)
        emit sliderHidden();
    else
        updateSetupValue();
    m_no_activity_ticks = 0;
    m_no_activity_timer->stop();
}

void BrightnessSliderWrapper::restartNoActivityTimer()
{
    if (!m_no_activity_timer)
        return;
    m_no_activity_timer->start();
    m_no_activity_ticks = 0;
}

// The letters are not written to their file here; the dimming setting keeps
// its enum indices in line with them.
void BrightnessSliderWrapper::updateColorSchemeToMatchBrightness(int brightness)
{
    const QString letter = presetForBrightness(brightness);
    RemoteDimmingSetup* dimming = localSetup()->getDimmingSetup();
    if (dimming->getDimmingPreset() != letter)
        dimming->setDimmingPreset(letter);
    if (dimming->getColorPalette() != letter)
        dimming->setColorPalette(letter);
}

void BrightnessSliderWrapper::updateSetupValue()
{
    const int percentage = publishedPercentage(getCurrentBrightness());
    RemoteDimmingSetup* dimming = localSetup()->getDimmingSetup();
    if (dimming->getCurrentBrightnessPercentage() != percentage)
        dimming->setCurrentBrightnessPercentage(percentage);
}

void BrightnessSliderWrapper::showSlider()
{
    m_slider->show();
    m_slider->raise();
    m_value_label->show();
    m_value_label->raise();
    if (!m_permanent)
        restartNoActivityTimer();
}

void BrightnessSliderWrapper::hideBrightnessSlider()
{
    m_slider->hide();
    m_value_label->hide();
}

void BrightnessSliderWrapper::setShowSliderOnValueChange(bool show)
{
    m_show_on_value_change = show;
    BaseScreen* screen = mainWindow();
    if (!screen)
        return;
    if (show)
        connect(screen, &BaseScreen::brightnessChanged, this, &BrightnessSliderWrapper::showUpdatedSlider,
                Qt::UniqueConnection);
    else
        disconnect(screen, &BaseScreen::brightnessChanged, this, &BrightnessSliderWrapper::showUpdatedSlider);
}

void BrightnessSliderWrapper::showUpdatedSlider(int value)
{
    if (parentWidget() && parentWidget()->isVisible())
        m_slider->setValue(value);
}
