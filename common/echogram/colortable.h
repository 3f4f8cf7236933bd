#pragma once

#include <QColor>
#include <QMap>
#include <QRgb>
#include <QVector>

#include <initializer_list>
#include <iterator>

// A 256-entry colour table for one-byte echo samples, interpolated linearly
// between colour stops at keys 0..1. Entry 255 is reserved for the inactive
// colour (background, filler columns, everything outside the echo).
class ColorTable
{
public:
    // One black stop at key 0.
    ColorTable();
    // Colour k of n at key k * (1/n): the last colour sits below key 1.
    ColorTable(std::initializer_list<QColor> colours);

    static bool isKeyValid(double key);
    QColor interpolate(double key) const;
    void generateCompleteColorMap();
    void setMaximumToInactiveColour(const QColor& colour);
    QColor getInactiveColour() const { return m_inactive; }
    QVector<QRgb> complete_color_map() const { return m_map; }

private:
    QMap<double, QColor> m_stops;
    QVector<QRgb> m_map;
    QColor m_inactive { 25, 25, 25 };
};
