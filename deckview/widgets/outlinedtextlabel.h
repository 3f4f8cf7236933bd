#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QWidget>

class QPainterPath;

// A text drawn as an outlined path on a rounded plate; runs between "<i>"
// and "</i>" are italic (the unit behind a large depth readout).
class OutlinedTextLabel : public QWidget
{
    Q_OBJECT
public:
    explicit OutlinedTextLabel(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return m_text; }
    void setTextColor(const QColor& color);
    void setOutlineColor(const QColor& color);
    void setOutlineWidth(int width);
    void setBackgroundColor(const QColor& color);
    void setFont(const QFont& font);
    void adjustSizeToFitText(const QString& text);
    QSize sizeHint() const override;

    QStringList runs() const { return m_runs; }
    QList<bool> runItalic() const { return m_runItalic; }
    // The outlined text as painted, with its pen and brush colours.
    QPainterPath textPath() const;
    QColor strokeColor() const;

signals:
    void sizeAdjusted();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void splitRuns(QString text);
    QPoint baseline() const;

    QString m_text;
    QStringList m_runs;
    QList<bool> m_runItalic;
    QColor m_textColor;
    QColor m_outlineColor;
    int m_outlineWidth = 2;
    QColor m_backgroundColor;
    QFont m_font;
    QSize m_textSize { -1, -1 };
    QString m_sizingText;
};
