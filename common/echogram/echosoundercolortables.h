#pragma once

#include "colortable.h"

#include <QVector>

// The four echogram palettes the operator chooses between (by echo colour:
// Brown 0, Orange 1, Yellow 2, Grey 3) and the palette of printed echograms.
// Built once; readers get copies of the tables.
class EchoSounderColorTables
{
public:
    EchoSounderColorTables();

    // Palette n; an index outside 0..count()-1 gives palette 0.
    QVector<QRgb> getColorTable(int n) const;
    QColor getInactiveColor(int n) const;
    QVector<QRgb> getPrintingColorTable() const;
    QColor getPrintingInactiveColor() const;
    int count() const { return m_display_tables.size(); }

private:
    const ColorTable& displayTable(int n) const;

    QVector<ColorTable> m_display_tables;
    QVector<ColorTable> m_printing_tables;
};
