#pragma once

#include <QObject>
#include <QPointer>

class QMouseEvent;
class QSlider;

// Makes a vertical slider's handle jump to a press far from it, instead of
// stepping a page; presses near the handle are left to the slider (drag).
class SliderPressFilter : public QObject
{
    Q_OBJECT
public:
    static constexpr int NearHandlePixels = 49;

    explicit SliderPressFilter(QObject* parent = nullptr);

    void setSlider(QSlider* slider);
    QSlider* getSlider() const { return m_slider; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool handleSliderPress(QMouseEvent* event);

private:
    QPointer<QSlider> m_slider;
};
