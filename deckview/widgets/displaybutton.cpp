/*
 * Paints a selectable tile from one of two images with a centred caption scaled by DisplayScale
 * and a grey frame; every mouse release counts as a click, while selection changes only through
 * setSelected or changeSelected.
 */
#include "displaybutton.h"

#include "widgetresources.h"

#include "displayscale.h"

#include <QPainter>

#include <algorithm>

DisplayButton::DisplayButton(QWidget* parent, QSize size)
    : QWidget(parent)
{
    WidgetResources::load();
    resize(size);
    setBaseSize(size);
}

void DisplayButton::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

void DisplayButton::changeSelected()
{
    setSelected(!m_selected);
}

// A release anywhere, also after the press slid outside, counts as a click.
void DisplayButton::mouseReleaseEvent(QMouseEvent*)
{
    emit clicked();
}

void DisplayButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QString image = m_selected ? QStringLiteral(":/Resources/display_selected.png")
                                     : QStringLiteral(":/Resources/display_not_selected.png");
    painter.drawPixmap(rect(), QPixmap(image));
    QFont font = painter.font();
    // The 23 px design size follows the smaller layout factor: a scale of 0.5 gives 11.5, cut to
    // 11 px. The floor of 1 keeps the pixel size valid for tiny scales.
    font.setPixelSize(std::max(1, int(m_fontPixelSize * DisplayScale::scale())));
    painter.setFont(font);
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawText(rect(), Qt::AlignCenter, m_caption);
    // The 4 px pen is centred on the widget's edge, so only its inner half shows as the frame.
    painter.setPen(QPen(QColor(200, 200, 200), 4, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect());
}
