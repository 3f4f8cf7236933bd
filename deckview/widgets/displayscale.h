#pragma once

#include <QSize>

// The scale factors of the main screen's layout against the design size of
// 800 x 480. The screens framework sets the layout's size; the widgets read
// the factors when they size their fonts and lists.
class DisplayScale
{
public:
    static QSize baseSize() { return QSize(800, 480); }

    static void setLayoutSize(const QSize& size);
    static double widthScale();
    static double heightScale();
    // The smaller of the two factors.
    static double scale();

    // Scale factors of the runtime echogram widgets (1.0 until set).
    static void setRuntimeScales(double widthScale, double heightScale);
    static double runtimeWidthScale();
    static double runtimeHeightScale();

private:
    static double m_widthScale;
    static double m_heightScale;
    static double m_runtimeWidthScale;
    static double m_runtimeHeightScale;
};
