#pragma once

#include <QPushButton>

// A push button whose touch-sensitive area is inset from its edges by a
// percentage of its size, shared by all such buttons.
class QPushButton1 : public QPushButton
{
    Q_OBJECT
public:
    QPushButton1(const QString& text, QWidget* parent = nullptr);

    static void setMoveFromEdge(float percent);
    static float getMoveFromEdge();
    QRect clickableRect() const;

protected:
    bool hitButton(const QPoint& position) const override;

private:
    static float moveFromEdge;
};
