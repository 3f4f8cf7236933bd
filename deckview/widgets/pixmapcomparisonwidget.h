/*
 * Declares a fixed-size widget that shows two titled pictures side by side, with a left and a
 * right setter for each picture and each title.
 */
#pragma once

#include <QWidget>

class QLabel;

// Two titled pictures side by side.
class PixmapComparisonWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PixmapComparisonWidget(QWidget* parent = nullptr);

    void setPixmapLeft(const QPixmap& pixmap);
    void setPixmapRight(const QPixmap& pixmap);
    void setTitleLeft(const QString& title);
    void setTitleRight(const QString& title);

private:
    QLabel* m_titleLeft = nullptr;
    QLabel* m_titleRight = nullptr;
    QLabel* m_pixmapLeft = nullptr;
    QLabel* m_pixmapRight = nullptr;
};
