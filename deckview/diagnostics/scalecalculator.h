#pragma once

// Nice numbers for an axis: a tick spacing of 1, 2 or 5 times a power of ten
// and the axis ends rounded out to whole ticks.
class ScaleCalculator
{
public:
    ScaleCalculator();
    ScaleCalculator(float min, float max);

    void setMinMaxPoints(float min, float max);
    void setMaxTicks(int maxTicks);
    void calculate();

    float range() const { return m_range; }
    float tickSpacing() const { return m_tick_spacing; }
    float niceMin() const { return m_nice_min; }
    float niceMax() const { return m_nice_max; }
    int decimals();

private:
    static float niceNum(float x, bool round);

    float m_min_point = 0;
    float m_max_point = 0;
    int m_max_ticks = 10;
    float m_range = 0;
    float m_tick_spacing = 0;
    float m_nice_min = 0;
    float m_nice_max = 0;
};
