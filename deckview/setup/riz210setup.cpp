#include "riz210setup.h"

#include <QStackedWidget>

RiZ210Setup::RiZ210Setup(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("riz210_setup_screens"));
    resize(800, 440);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stacked_riz210_setup"));
    m_stack->setGeometry(0, 0, 800, 440);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("page_riz210_navigation"));
    page->setAccessibleName(QStringLiteral("Display Setup"));
    m_stack->addWidget(page);
}
