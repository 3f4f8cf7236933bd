#include "screens/runtimewidget.h"

#include "widgets/displayscale.h"

double RuntimeWidget::m_rt_scale = 1.0;
double RuntimeWidget::m_w_rt_scale = 1.0;
double RuntimeWidget::m_h_rt_scale = 1.0;

RuntimeWidget::RuntimeWidget(QWidget* parent) : QWidget(parent) {}

void RuntimeWidget::setRTScale(double scale)
{
    m_rt_scale = scale;
}

// The widget library reads the width and height factors through its own
// scale holder; both are kept equal.
void RuntimeWidget::setWidthRTScale(double scale)
{
    m_w_rt_scale = scale;
    DisplayScale::setRuntimeScales(m_w_rt_scale, m_h_rt_scale);
}

void RuntimeWidget::setHeightRTScale(double scale)
{
    m_h_rt_scale = scale;
    DisplayScale::setRuntimeScales(m_w_rt_scale, m_h_rt_scale);
}
