/*
 * Builds, once, the display palettes in the order the operator's colour index uses, plus a single
 * printing palette. Their colour maps and inactive colours are handed out by value. A display
 * lookup with an out-of-range index falls back to the first palette, and the printing getters
 * always read the one printing table.
 */
#include "echosoundercolortables.h"

EchoSounderColorTables::EchoSounderColorTables()
{
    // Kept in a list of its own, apart from the selectable palettes, so the operator's choice
    // never changes printed output.
    ColorTable printing { QColor(255, 255, 255), QColor(255, 255, 255), QColor(255, 255, 255), QColor(0, 80, 64),
        QColor(0, 120, 40), QColor(40, 160, 0), QColor(120, 200, 0), QColor(200, 200, 0), QColor(240, 240, 0),
        QColor(252, 200, 0), QColor(224, 120, 0), QColor(180, 80, 0), QColor(160, 0, 20), QColor(120, 0, 40),
        QColor(80, 0, 20), QColor(40, 0, 0) };
    // Each table gets its inactive colour here; the getters below return it.
    printing.setMaximumToInactiveColour(QColor(255, 255, 255));
    m_printing_tables.append(printing);

    ColorTable brown { QColor(40, 120, 252), QColor(40, 120, 252), QColor(40, 120, 252), QColor(0, 80, 168),
        QColor(0, 40, 160), QColor(0, 0, 128), QColor(0, 80, 64), QColor(0, 120, 40), QColor(40, 160, 0),
        QColor(120, 200, 0), QColor(200, 200, 0), QColor(240, 240, 0), QColor(252, 200, 0), QColor(224, 120, 0),
        QColor(180, 80, 0), QColor(160, 0, 20), QColor(120, 0, 40), QColor(80, 0, 20), QColor(40, 0, 0) };
    brown.setMaximumToInactiveColour(QColor(41, 110, 253));
    // Append order fixes the index: this is palette 0, which is also the fallback for a bad index.
    m_display_tables.append(brown);

    ColorTable orange { QColor(0, 0, 0), QColor(0, 0, 0), QColor(100, 50, 0), QColor(125, 60, 0), QColor(153, 76, 0),
        QColor(255, 128, 0) };
    orange.setMaximumToInactiveColour(QColor(25, 25, 25));
    m_display_tables.append(orange);

    ColorTable yellow { QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0), QColor(47, 79, 2), QColor(79, 111, 4),
        QColor(103, 135, 8), QColor(114, 146, 10), QColor(159, 191, 16), QColor(163, 195, 19), QColor(207, 239, 24) };
    yellow.setMaximumToInactiveColour(QColor(25, 25, 25));
    m_display_tables.append(yellow);

    ColorTable grey { QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0), QColor(45, 88, 94), QColor(60, 112, 122),
        QColor(85, 138, 150), QColor(90, 162, 178), QColor(105, 188, 206), QColor(120, 214, 234),
        QColor(135, 240, 255) };
    grey.setMaximumToInactiveColour(QColor(25, 25, 25));
    m_display_tables.append(grey);
}

const ColorTable& EchoSounderColorTables::displayTable(int n) const
{
    // With four palettes, an index such as -1 or 4 gives palette 0 rather than failing.
    return (n < 0 || n >= m_display_tables.size()) ? m_display_tables.at(0) : m_display_tables.at(n);
}

QVector<QRgb> EchoSounderColorTables::getColorTable(int n) const
{
    return displayTable(n).complete_color_map();
}

QColor EchoSounderColorTables::getInactiveColor(int n) const
{
    return displayTable(n).getInactiveColour();
}

QVector<QRgb> EchoSounderColorTables::getPrintingColorTable() const
{
    // Only one printing palette exists, at index 0.
    return m_printing_tables.at(0).complete_color_map();
}

QColor EchoSounderColorTables::getPrintingInactiveColor() const
{
    return m_printing_tables.at(0).getInactiveColour();
}
