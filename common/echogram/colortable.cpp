/*
 * Holds colour stops keyed 0..1 and samples them into a 256-entry palette, with a settable
 * inactive colour at entry 255.
 */
#include "colortable.h"

ColorTable::ColorTable()
{
    m_stops.insert(0.0, QColor(0, 0, 0));
    generateCompleteColorMap();
}

ColorTable::ColorTable(std::initializer_list<QColor> colours)
{
    // The step is taken in single precision, as the stored keys always were.
    const double step = static_cast<double>(1.0f / static_cast<float>(colours.size()));
    int k = 0;
    for (const QColor& colour : colours)
        m_stops.insert(k++ * step, colour);
    generateCompleteColorMap();
}

bool ColorTable::isKeyValid(double key)
{
    return key >= 0.0 && key <= 1.0;
}

QColor ColorTable::interpolate(double key) const
{
    if (!isKeyValid(key))
        return m_stops.value(0.0);
    // upperBound() finds the first stop above the key. Past the last stop, the last colour is
    // used; below the first stop, the first one is used.
    const auto upper = m_stops.upperBound(key);
    if (upper == m_stops.constEnd())
        return m_stops.last();
    if (upper == m_stops.constBegin())
        return upper.value();
    const auto lower = std::prev(upper);
    // For a key of 0.1 between stops 0 and 0.25, t is 0.4.
    const double t = (key - lower.key()) / (upper.key() - lower.key());
    const QColor& c0 = lower.value();
    const QColor& c1 = upper.value();
    const auto mix = [t](int a, int b) { return static_cast<int>((1.0 - t) * a + t * b); };
    return QColor(mix(c0.red(), c1.red()), mix(c0.green(), c1.green()), mix(c0.blue(), c1.blue()));
}

void ColorTable::generateCompleteColorMap()
{
    // Entry i samples key i/255, so entry 0 is key 0 and entry 255 is key 1.
    for (int i = 0; i < 256; ++i)
        m_map.append(interpolate(i / 255.0).rgb());
}

void ColorTable::setMaximumToInactiveColour(const QColor& colour)
{
    m_inactive = colour;
    // The inactive colour is always stored, but it replaces entry 255 only once the palette is
    // built.
    if (m_map.size() > 255)
        m_map[255] = colour.rgb();
}
