#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

class PropertyInfo;

// A read-only table over a grid of property infos: each info takes two
// columns, its name and its live text; values outside their limits are shown
// in a dark orange.
class InformationTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // One name per info, row by row; a null info leaves its value empty.
    InformationTableModel(const QList<QList<PropertyInfo*>>& properties, const QList<QStringList>& names,
                          QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    PropertyInfo* propertyAt(int row, int column) const;
    void notifyOnChanges(PropertyInfo* info, int row, int column);

    QList<QList<PropertyInfo*>> m_properties;
    QList<QStringList> m_names;
};
