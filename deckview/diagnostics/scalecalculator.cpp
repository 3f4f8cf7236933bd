/*
 * Computes an axis scale from a data span and a maximum tick count. Both setters store their input
 * and rerun calculate, so the getters reflect the latest min, max and tick count. decimals derives
 * the label precision from the tick spacing each time it is called.
 */
#include "scalecalculator.h"

#include <cmath>

ScaleCalculator::ScaleCalculator() = default;

ScaleCalculator::ScaleCalculator(float min, float max)
    : m_min_point(min)
    , m_max_point(max)
{
    calculate();
}

void ScaleCalculator::setMinMaxPoints(float min, float max)
{
    m_min_point = min;
    m_max_point = max;
    calculate();
}

void ScaleCalculator::setMaxTicks(int maxTicks)
{
    m_max_ticks = maxTicks;
    calculate();
}

// An empty span or fewer than two ticks has no scale: everything stays 0
// rather than coming out of a logarithm of 0 or a division by 0.
void ScaleCalculator::calculate()
{
    const float span = m_max_point - m_min_point;
    if (!(span > 0) || m_max_ticks < 2 || !std::isfinite(span)) {
        m_range = m_tick_spacing = m_nice_min = m_nice_max = 0;
        return;
    }
    // Example with min 0, max 95 and 10 ticks: the range rounds up to 100. The spacing 100 / 9 ≈
    // 11.1 rounds to 10, and the ends become 0 and 100.
    m_range = niceNum(span, false);
    m_tick_spacing = niceNum(m_range / float(m_max_ticks - 1), true);
    m_nice_min = float(std::floor(double(m_min_point / m_tick_spacing)) * m_tick_spacing);
    m_nice_max = float(std::ceil(double(m_max_point / m_tick_spacing)) * m_tick_spacing);
}

int ScaleCalculator::decimals()
{
    if (!(m_tick_spacing > 0))
        return 0;
    const float l = std::log10(m_tick_spacing);
    if (l >= 0)
        return 0;
    // A spacing of 0.2 gives log10 ≈ -0.7 and floor -1, so one decimal.
    return int(std::fabs(std::floor(l)));
}

float ScaleCalculator::niceNum(float x, bool round)
{
    const float exponent = std::floor(std::log10(x));
    const float power = std::pow(10.0f, exponent);
    const float fraction = x / power;
    // Without round, the result is the smallest of 1, 2, 5 or 10 times the power not below x; with
    // round, the fraction is cut at 1.5, 3 and 7.
    float nice = 10;
    if (round) {
        if (fraction < 1.5f)
            nice = 1;
        else if (fraction < 3)
            nice = 2;
        else if (fraction < 7)
            nice = 5;
    } else {
        if (fraction <= 1)
            nice = 1;
        else if (fraction <= 2)
            nice = 2;
        else if (fraction <= 5)
            nice = 5;
    }
    return nice * power;
}
