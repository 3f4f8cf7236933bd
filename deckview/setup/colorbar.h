#pragma once

#include <QVector>
#include <QWidget>

// Paints an echogram colour table as a horizontal bar, weak echoes on the
// left, inside a grey frame.
class ColorBar : public QWidget
{
    Q_OBJECT
public:
    explicit ColorBar(QWidget* parent = nullptr);

    void setColorsVector(const QVector<unsigned int>& colours);
    QVector<unsigned int> colorsVector() const { return m_colours; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int IndexRowLength = 255;

    QVector<unsigned int> m_colours;
    // The indices 0..254 in order: the one-pixel-high image the table colours.
    uchar m_index_row[IndexRowLength];
};
