/*
 * Lets a press on a vertical slider move the handle straight to the pressed point. setSlider
 * installs this object as the slider's event filter, and eventFilter sends only mouse presses on
 * that slider to handleSliderPress. Presses within NearHandlePixels of the handle are passed on to
 * the slider, so dragging keeps working.
 */
#include "sliderpressfilter.h"

#include <QMouseEvent>
#include <QSlider>

#include <cmath>
#include <cstdlib>

SliderPressFilter::SliderPressFilter(QObject* parent)
    : QObject(parent)
{
}

void SliderPressFilter::setSlider(QSlider* slider)
{
    m_slider = slider;
    if (slider)
        slider->installEventFilter(this);
}

bool SliderPressFilter::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: a slider being destroyed still sends events, and is no
    // longer a slider for the guarded pointer to hand out.
    if (event->type() == QEvent::MouseButtonPress && m_slider && watched == m_slider)
        return handleSliderPress(static_cast<QMouseEvent*>(event));
    return QObject::eventFilter(watched, event);
}

bool SliderPressFilter::handleSliderPress(QMouseEvent* event)
{
    if (!m_slider)
        return false;
    const int height = m_slider->height();
    const int minimum = m_slider->minimum();
    const int maximum = m_slider->maximum();
    // A slider with no height or an empty range is left to its own handling, which also avoids
    // dividing by zero.
    if (height <= 0 || maximum == minimum)
        return false;
    const int handle = int(double(m_slider->value() - minimum) / (maximum - minimum) * height);
    // Press and handle are both measured from the slider's bottom. With height 200, range 0 to 100
    // and value 50, the handle is at 100. A press at y 20 gives 180, which is 80 pixels away, so
    // the value becomes 90 and the press is consumed.
    const int press = std::abs(int(std::lround(event->localPos().y())) - height);
    if (std::abs(press - handle) <= NearHandlePixels)
        return false;
    m_slider->setValue(int(minimum + (maximum - minimum) * (double(press) / height)));
    return true;
}
