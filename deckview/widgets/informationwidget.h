#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

class PropertyInfo;
class QTableWidget;
class TableItemWrapper;

// A read-only two-column list of settings and runtime values: the name on
// the left, the live value on the right, the value tinted while a runtime
// value is outside its limits. Values follow their properties only while the
// list is visible; it shows the current texts as soon as it is shown.
class InformationWidget : public QWidget
{
    Q_OBJECT
public:
    explicit InformationWidget(QWidget* parent = nullptr);
    // The cells go before the table that holds them.
    ~InformationWidget() override;

    // Appends a row; a property whose name is already shown is ignored.
    void addProperty(PropertyInfo* info);
    void removeProperty(const QString& name);
    void removeProperty(PropertyInfo* info);
    void removeAllProperties();
    bool containsProperty(const QString& name) const;

    QTableWidget* table() const { return m_table; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void connectRow(PropertyInfo* info);
    void disconnectRow(PropertyInfo* info);

    QTableWidget* m_table;
    QHash<QString, PropertyInfo*> m_properties;
    QHash<PropertyInfo*, TableItemWrapper*> m_name_cells;
    QHash<PropertyInfo*, TableItemWrapper*> m_value_cells;
};
