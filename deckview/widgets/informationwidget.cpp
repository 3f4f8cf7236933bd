/*
 * Shows named properties as rows of a three-column table: the name, a fixed-width spacer and the
 * live value. Each added property gets two TableItemWrapper cells, kept in hashes keyed by the
 * property pointer, while the property itself is looked up by name. A row's value follows the
 * property's text only while the widget is visible, and for runtime properties its in-limits state
 * as well. Showing the widget connects and refreshes every row, and hiding it disconnects them.
 * Resizing scales the font, the spacer width and the row height against the base size.
 */
#include "informationwidget.h"

#include "tableitemwrapper.h"

#include "binding/propertyinfo.h"
#include "binding/runtimepropertyinfo.h"

#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

namespace {
// Column order of each row; only the name and value columns ever get an item, and the spacer just
// separates them.
const int kNameColumn = 0;
const int kSpacerColumn = 1;
const int kValueColumn = 2;
// Design sizes against the widget's base size.
const int kFontPixels = 19;
// Default horizontal section size at the base width. Only the spacer column is Fixed, so only it
// takes this size, e.g. 12 at half the base width.
const int kSpacerWidth = 24;
// Row height in pixels at the base height, e.g. 14 at half the base height.
const int kRowHeight = 28;
} // namespace

InformationWidget::InformationWidget(QWidget* parent)
    : QWidget(parent)
    , m_table(new QTableWidget(this))
{
    // The widget scales its table itself.
    m_table->setAccessibleDescription(QStringLiteral("ExcludeFromCL"));
    m_table->setColumnCount(3);
    m_table->setStyleSheet(QStringLiteral("QTableWidget{ background-color:transparent; border:transparent;}"));
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    // Name and value columns fit their contents, while the fixed spacer takes its width from the
    // default section size set in resizeEvent.
    m_table->horizontalHeader()->setSectionResizeMode(kNameColumn, QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setSectionResizeMode(kSpacerColumn, QHeaderView::Fixed);
    m_table->horizontalHeader()->setSectionResizeMode(kValueColumn, QHeaderView::ResizeToContents);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Small sizes must not be raised to the style's minimum.
    m_table->horizontalHeader()->setMinimumSectionSize(1);
    m_table->verticalHeader()->setMinimumSectionSize(1);
    // The list is for reading only: no selection, no scrollbars, no grid, and with sorting off the
    // rows stay in insertion order.
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setShowGrid(false);
    m_table->setSortingEnabled(false);
    m_table->show();
}

InformationWidget::~InformationWidget()
{
    qDeleteAll(m_value_cells);
    qDeleteAll(m_name_cells);
}

void InformationWidget::addProperty(PropertyInfo* info)
{
    // A null property, or one whose name is already present, adds nothing; names must be unique
    // because removal goes by name.
    if (!info || m_properties.contains(info->getName()))
        return;
    m_properties.insert(info->getName(), info);
    // New rows always go at the bottom, so the rows keep the order in which they were added.
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    auto* name = new TableItemWrapper(info->getNameToDisplay(), this);
    auto* value = new TableItemWrapper(info->text(), this);
    m_name_cells.insert(info, name);
    m_value_cells.insert(info, value);
    name->getItem()->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    value->getItem()->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->setItem(row, kNameColumn, name->getItem());
    m_table->setItem(row, kValueColumn, value->getItem());
    // While the widget is hidden, the row only holds the text it had when added; showEvent
    // connects and refreshes it later.
    if (isVisible())
        connectRow(info);
}

void InformationWidget::removeProperty(const QString& name)
{
    // take removes the name entry at once; an unknown name yields null and nothing else changes.
    PropertyInfo* info = m_properties.take(name);
    if (!info)
        return;
    // The row's connections go first, while its value cell can still be found by its property.
    disconnectRow(info);
    TableItemWrapper* value = m_value_cells.take(info);
    TableItemWrapper* nameCell = m_name_cells.take(info);
    // The row index is read from the value item while that item is still in the table; removeRow
    // then drops the emptied row.
    const int row = m_table->row(value->getItem());
    delete value;
    delete nameCell;
    m_table->removeRow(row);
}

void InformationWidget::removeProperty(PropertyInfo* info)
{
    if (info)
        removeProperty(info->getName());
}

void InformationWidget::removeAllProperties()
{
    // The names are copied first because each removeProperty call takes its entry out of
    // m_properties.
    const QStringList names = m_properties.keys();
    for (const QString& name : names)
        removeProperty(name);
    m_properties.clear();
}

bool InformationWidget::containsProperty(const QString& name) const
{
    return m_properties.contains(name);
}

void InformationWidget::connectRow(PropertyInfo* info)
{
    TableItemWrapper* value = m_value_cells.value(info);
    // The text is refreshed before connecting, so a row that is shown again after changes made
    // while hidden starts from the current text.
    value->setText(info->text());
    // UniqueConnection keeps a repeated call for the same row from adding a second connection.
    connect(info, &PropertyInfo::textChanged, value, &TableItemWrapper::setText, Qt::UniqueConnection);
    // Only runtime properties drive the limit tint, and their current state is applied first, just
    // like the text.
    if (qobject_cast<RuntimePropertyInfo*>(info)) {
        value->valueIsInsideLimitsChanged(info->isValueOk());
        connect(info, &PropertyInfo::valueOkChanged, value, &TableItemWrapper::valueIsInsideLimitsChanged,
                Qt::UniqueConnection);
    }
}

void InformationWidget::disconnectRow(PropertyInfo* info)
{
    TableItemWrapper* value = m_value_cells.value(info);
    disconnect(info, &PropertyInfo::textChanged, value, &TableItemWrapper::setText);
    disconnect(info, &PropertyInfo::valueOkChanged, value, &TableItemWrapper::valueIsInsideLimitsChanged);
}

void InformationWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Every row is connected and refreshed each time the widget becomes visible.
    for (PropertyInfo* info : qAsConst(m_properties))
        connectRow(info);
}

void InformationWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Hidden rows receive no updates; the next show catches them up.
    for (PropertyInfo* info : qAsConst(m_properties))
        disconnectRow(info);
}

// Sizes follow the widget against its base size; without a base size the
// current size is the design size.
void InformationWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    // A zero base dimension falls back to the current size, which makes the scale 1, so the font
    // stays at 19 px.
    const int baseW = baseSize().width() > 0 ? baseSize().width() : w;
    const int baseH = baseSize().height() > 0 ? baseSize().height() : h;
    // The table always fills the widget, even when the sizes cannot be scaled.
    m_table->setFixedSize(w, h);
    // Guards the divisions below when the widget has zero width or height.
    if (baseW <= 0 || baseH <= 0)
        return;
    QFont font(QStringLiteral("Bitstream Vera Sans Mono"));
    // Sizes scale by h / baseH or w / baseW. With a base of 800 x 480 and a size of 400 x 240,
    // they become 9 px, 12 and 14. The font never drops below 1 px.
    font.setPixelSize(std::max(1, (h * kFontPixels) / baseH));
    m_table->setFont(font);
    m_table->horizontalHeader()->setDefaultSectionSize((w * kSpacerWidth) / baseW);
    m_table->verticalHeader()->setDefaultSectionSize((h * kRowHeight) / baseH);
}
