/*
 * Wraps a QTableWidgetItem in a QObject so that it can follow theme and limit signals. The text
 * colour tracks ThemeColorSingleton: it is applied once in the constructor and again on every
 * colorChanged. The background is cleared inside the limits and turns half-transparent yellow
 * outside them. The wrapper deletes its item when destroyed.
 */
#include "tableitemwrapper.h"

#include "widgets/customcolordefinitions.h"
#include "widgets/themecolorsingleton.h"

#include <QBrush>
#include <QTableWidgetItem>

TableItemWrapper::TableItemWrapper(const QString& text, QObject* parent)
    : QObject(parent)
    , m_item(new QTableWidgetItem(text))
    , m_invalid_color(CustomColorDefinitions::Invalid_Value_Yellow)
{
    connect(ThemeColorSingleton::instance(), &ThemeColorSingleton::colorChanged, this,
            &TableItemWrapper::themeColorChanged);
    // An alpha of 128 out of 255 makes the invalid-value yellow half transparent over the cell.
    m_invalid_color.setAlpha(128);
    // The current theme colour is applied at once, because colorChanged only fires on later
    // changes.
    themeColorChanged();
}

TableItemWrapper::~TableItemWrapper()
{
    delete m_item;
}

void TableItemWrapper::setText(const QString& text)
{
    m_item->setData(Qt::DisplayRole, text);
}

void TableItemWrapper::setTextColor(const QColor& color)
{
    m_item->setData(Qt::ForegroundRole, QBrush(color, Qt::SolidPattern));
}

void TableItemWrapper::setBackgroundColor(const QColor& color)
{
    m_item->setData(Qt::BackgroundRole, QBrush(color, Qt::SolidPattern));
}

// Inside the limits the table's own background shows through.
void TableItemWrapper::valueIsInsideLimitsChanged(bool is_inside_limits)
{
    if (is_inside_limits)
        m_item->setData(Qt::BackgroundRole, QBrush());
    else
        setBackgroundColor(m_invalid_color);
}

void TableItemWrapper::themeColorChanged()
{
    setTextColor(ThemeColorSingleton::instance()->getColor());
}
