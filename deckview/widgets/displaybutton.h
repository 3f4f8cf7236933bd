#pragma once

#include <QWidget>

// The selectable tile that stands for this display unit in the system menu:
// an image, the caption "CU-R210" and a frame.
class DisplayButton : public QWidget
{
    Q_OBJECT
public:
    DisplayButton(QWidget* parent, QSize size);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    QString caption() const { return m_caption; }

signals:
    void clicked();

public slots:
    void changeSelected();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_selected = false;
    int m_fontPixelSize = 23;
    QString m_caption = QStringLiteral("CU-R210");
};
