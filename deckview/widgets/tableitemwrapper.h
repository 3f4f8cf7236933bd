#pragma once

#include <QColor>
#include <QObject>
#include <QString>

class QTableWidgetItem;

// One cell of an information table with slots for its text and colours; its
// text follows the display's theme colour.
class TableItemWrapper : public QObject
{
    Q_OBJECT
public:
    TableItemWrapper(const QString& text, QObject* parent = nullptr);
    // Deleting the cell also takes it out of its table.
    ~TableItemWrapper() override;

    QTableWidgetItem* getItem() const { return m_item; }

public slots:
    void setText(const QString& text);
    void setTextColor(const QColor& color);
    void setBackgroundColor(const QColor& color);
    void valueIsInsideLimitsChanged(bool is_inside_limits);
    void themeColorChanged();

private:
    QTableWidgetItem* m_item;
    QColor m_invalid_color;
};
