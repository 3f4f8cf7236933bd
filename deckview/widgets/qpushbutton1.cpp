/*
 * Narrows where a press counts on a push button by one static edge percentage shared by every
 * instance.
 */
#include "qpushbutton1.h"

float QPushButton1::moveFromEdge = 5.0f;

QPushButton1::QPushButton1(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
}

void QPushButton1::setMoveFromEdge(float percent)
{
    moveFromEdge = percent;
}

float QPushButton1::getMoveFromEdge()
{
    return moveFromEdge;
}

QRect QPushButton1::clickableRect() const
{
    const double p = moveFromEdge / 100.0;
    const int w = width();
    const int h = height();
    // Example: at the default 5 % a 200×60 button accepts presses from (10, 3) to (189, 56).
    return QRect(QPoint(int(w * p), int(h * p)), QPoint(w - 1 + int(-w * p), h - 1 + int(-h * p)));
}

bool QPushButton1::hitButton(const QPoint& position) const
{
    return clickableRect().contains(position);
}
