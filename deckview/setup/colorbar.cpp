/*
 * Shows a colour table as a stretched bar. A fixed row of palette indices forms a one-pixel-high
 * indexed image whose colour table is the stored vector, and the image is drawn inside a grey
 * 2-pixel frame. Setting the vector schedules a repaint.
 */
#include "colorbar.h"

#include <QImage>
#include <QPainter>

ColorBar::ColorBar(QWidget* parent)
    : QWidget(parent)
{
    for (int i = 0; i < IndexRowLength; ++i)
        m_index_row[i] = uchar(i);
}

void ColorBar::setColorsVector(const QVector<unsigned int>& colours)
{
    m_colours = colours;
    update();
}

void ColorBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(80, 80, 80), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(1, 1, width() - 2, height() - 2);
    if (m_colours.isEmpty())
        return;
    // The image wraps m_index_row without copying it. Its 255 pixels are scaled to fill the area
    // inside the frame.
    QImage row(m_index_row, IndexRowLength, 1, IndexRowLength, QImage::Format_Indexed8);
    row.setColorTable(m_colours);
    painter.drawImage(QRect(2, 2, width() - 4, height() - 4), row);
}
