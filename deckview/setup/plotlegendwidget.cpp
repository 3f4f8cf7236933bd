/*
 * Paints the legend as a translucent grey box with a scaled border, one row per entry of the
 * name-to-colour map, in the map's key order. Each row has a bold dash in the entry's colour and
 * the name in white beside it. Adding an existing name only changes its colour, and every change
 * repaints.
 */
#include "plotlegendwidget.h"

#include "screens/customlayout.h"

#include <QPainter>

namespace {

QFont pixelFont(const QFont& base, int pixels, int weight)
{
    QFont font = base;
    font.setPixelSize(qMax(1, pixels));
    font.setWeight(weight);
    return font;
}

} // namespace

PlotLegendWidget::PlotLegendWidget(QWidget* parent)
    : QWidget(parent)
{
}

void PlotLegendWidget::addItem(const QString& name, const QColor& color)
{
    m_items.insert(name, color);
    update();
}

void PlotLegendWidget::removeItem(const QString& name)
{
    m_items.remove(name);
    update();
}

void PlotLegendWidget::paintEvent(QPaintEvent*)
{
    const double a = CustomLayout::scale();
    QPainter painter(this);
    painter.fillRect(rect(), QColor(80, 80, 80, 220));
    painter.setPen(QPen(QColor(160, 160, 160), int(4 * a)));
    painter.drawRect(rect());

    // Rows are twice the font size, scaled: with font size 10 and scale 1.5 a row is 30 pixels
    // high, the dash box is 30 wide at x 15, and the name starts at x 45.
    const int row_height = int(a * 2 * m_font_size);
    const int left = int(a * m_left_margin);
    const int top = int(a * m_top_margin);
    const QFont dash_font = pixelFont(font(), row_height, QFont::Bold);
    // With the default font size 0 both fonts are held at one pixel by pixelFont, and the rows
    // have zero height.
    const QFont name_font = pixelFont(font(), int(a * m_font_size), QFont::Normal);
    int row = 0;
    for (auto it = m_items.constBegin(); it != m_items.constEnd(); ++it, ++row) {
        const int y = row * row_height + top;
        painter.setFont(dash_font);
        painter.setPen(it.value());
        painter.drawText(QRect(left, y, row_height, row_height), Qt::AlignCenter, QStringLiteral("- "));
        painter.setFont(name_font);
        painter.setPen(Qt::white);
        const int name_left = int(a * m_left_margin + row_height);
        // TextDontClip lets a long name run past the right edge of its row rectangle.
        painter.drawText(QRect(name_left, y, width() - name_left, row_height),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, it.key());
    }
}
