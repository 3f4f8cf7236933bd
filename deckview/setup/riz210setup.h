#pragma once

#include <QWidget>

class QStackedWidget;

// The display unit's setup pages in one stack; empty until its screen is
// built into it.
class RiZ210Setup : public QWidget
{
    Q_OBJECT
public:
    explicit RiZ210Setup(QWidget* parent = nullptr);

    QStackedWidget* getStack() const { return m_stack; }

private:
    QStackedWidget* m_stack = nullptr;
};
