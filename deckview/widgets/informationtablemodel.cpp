/*
 * Exposes a grid of property infos as a read-only table in which info j of a row takes name column
 * 2j and value column 2j+1. The constructor connects each non-null info's text and validity
 * signals to dataChanged on its value cell only, so only that cell repaints.
 */
#include "informationtablemodel.h"

#include "binding/propertyinfo.h"

#include <QBrush>
#include <QColor>

InformationTableModel::InformationTableModel(const QList<QList<PropertyInfo*>>& properties,
                                             const QList<QStringList>& names, QObject* parent)
    : QAbstractTableModel(parent)
    , m_properties(properties)
    , m_names(names)
{
    for (int row = 0; row < m_properties.size(); ++row) {
        for (int j = 0; j < m_properties.at(row).size(); ++j) {
            if (PropertyInfo* info = m_properties.at(row).at(j))
                notifyOnChanges(info, row, 2 * j + 1);
        }
    }
}

void InformationTableModel::notifyOnChanges(PropertyInfo* info, int row, int column)
{
    connect(info, &PropertyInfo::textChanged, this, [this, row, column] {
        emit dataChanged(index(row, column), index(row, column), { Qt::DisplayRole });
    });
    connect(info, &PropertyInfo::valueOkChanged, this, [this, row, column] {
        emit dataChanged(index(row, column), index(row, column), { Qt::ForegroundRole });
    });
}

int InformationTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_properties.size();
}

int InformationTableModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || m_properties.isEmpty())
        return 0;
    // The first row sets the count: 3 infos give 6 columns. Cells past the end of a shorter row
    // read as null and show empty, and infos past the first row's width are not shown.
    return 2 * m_properties.first().size();
}

PropertyInfo* InformationTableModel::propertyAt(int row, int column) const
{
    // QList::value gives an empty row or null out of range, so column 5 reads info 2 and any
    // missing cell gives null.
    return m_properties.value(row).value(column / 2, nullptr);
}

QVariant InformationTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const bool nameColumn = index.column() % 2 == 0;
    PropertyInfo* info = propertyAt(index.row(), index.column());
    if (role == Qt::DisplayRole) {
        if (nameColumn)
            return m_names.value(index.row()).value(index.column() / 2);
        return info ? QVariant(info->text()) : QVariant();
    }
    if (role == Qt::ForegroundRole) {
        // Only a value cell whose info reports isValueOk false is dark orange; names, empty cells
        // and valid values stay black.
        if (!nameColumn && info && !info->isValueOk())
            return QBrush(QColor(140, 60, 0), Qt::SolidPattern);
        return QBrush(Qt::black);
    }
    return QVariant();
}
