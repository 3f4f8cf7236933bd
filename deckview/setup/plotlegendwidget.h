#pragma once

#include <QColor>
#include <QMap>
#include <QString>
#include <QWidget>

// The legend box over the history graph: one row per curve, a coloured
// dash and the curve's name, in alphabetical order of the names.
class PlotLegendWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PlotLegendWidget(QWidget* parent = nullptr);

    void addItem(const QString& name, const QColor& color);
    void removeItem(const QString& name);
    void setFontSize(int size) { m_font_size = size; }
    int getFontSize() const { return m_font_size; }
    QMap<QString, QColor> items() const { return m_items; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QMap<QString, QColor> m_items;
    int m_left_margin = 10;
    int m_top_margin = 10;
    int m_font_size = 0;
};
