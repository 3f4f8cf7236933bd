/*
 * Keeps process-wide scale factors as static state: the layout factors are the set size divided by
 * the 800 x 480 design size, and the runtime factors are stored as given.
 */
#include "displayscale.h"

#include <algorithm>

double DisplayScale::m_widthScale = 1.0;
double DisplayScale::m_heightScale = 1.0;
double DisplayScale::m_runtimeWidthScale = 1.0;
double DisplayScale::m_runtimeHeightScale = 1.0;

void DisplayScale::setLayoutSize(const QSize& size)
{
    // A non-positive size keeps the previous factors, so they never become zero or negative; 1024
    // x 600 gives 1.28 and 1.25.
    if (size.width() <= 0 || size.height() <= 0)
        return;
    m_widthScale = double(size.width()) / baseSize().width();
    m_heightScale = double(size.height()) / baseSize().height();
}

double DisplayScale::widthScale()
{
    return m_widthScale;
}

double DisplayScale::heightScale()
{
    return m_heightScale;
}

double DisplayScale::scale()
{
    // With 1024 x 600 this gives 1.25, so the content fits in both directions.
    return std::min(m_widthScale, m_heightScale);
}

void DisplayScale::setRuntimeScales(double widthScale, double heightScale)
{
    m_runtimeWidthScale = widthScale;
    m_runtimeHeightScale = heightScale;
}

double DisplayScale::runtimeWidthScale()
{
    return m_runtimeWidthScale;
}

double DisplayScale::runtimeHeightScale()
{
    return m_runtimeHeightScale;
}
