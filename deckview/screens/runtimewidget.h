#pragma once

#include <QWidget>

// The runtime pages' extra scale factors, process-wide: the runtime screens
// set them while their pages are lent to the runtime page setup preview, and
// the echogram views read them for frame lines and readout positions. (The
// speed display that this class also stands for is never shown by this
// product; only the factors are in use.)
class RuntimeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RuntimeWidget(QWidget* parent = nullptr);

    static double getRTScale() { return m_rt_scale; }
    static double getWidthRTScale() { return m_w_rt_scale; }
    static double getHeightRTScale() { return m_h_rt_scale; }
    static void setRTScale(double scale);
    static void setWidthRTScale(double scale);
    static void setHeightRTScale(double scale);

    static double m_rt_scale;
    static double m_w_rt_scale;
    static double m_h_rt_scale;
};
