/*
 * Builds a fixed 480×175 form of two equal columns, each a title above a picture, with setters
 * that pass titles and pixmaps straight to the labels.
 */
#include "pixmapcomparisonwidget.h"

#include <QLabel>

namespace {
QLabel* formLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text, int points)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    QFont font = label->font();
    font.setPointSize(points);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}
} // namespace

PixmapComparisonWidget::PixmapComparisonWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PixmapComparisonWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(480, 175);
    // Columns are 238 px wide with a 4 px gap from x 238 to 242; titles take the top 24 px and
    // pictures the remaining 151.
    m_titleLeft = formLabel(this, "lbl_title_left", QRect(0, 0, 238, 24), QStringLiteral("TITLE LEFT"), 11);
    m_titleRight = formLabel(this, "lbl_title_right", QRect(242, 0, 238, 24), QStringLiteral("TITLE RIGHT"), 11);
    m_pixmapLeft = formLabel(this, "lbl_pixmap_left", QRect(0, 24, 238, 151), QStringLiteral("NOT AVAILABLE"), 12);
    m_pixmapRight =
        formLabel(this, "lbl_pixmap_right", QRect(242, 24, 238, 151), QStringLiteral("NOT AVAILABLE"), 12);
    for (QLabel* title : { m_titleLeft, m_titleRight })
        title->setIndent(10);
    for (QLabel* picture : { m_pixmapLeft, m_pixmapRight })
        picture->setScaledContents(true);
}

void PixmapComparisonWidget::setPixmapLeft(const QPixmap& pixmap)
{
    // A pixmap replaces the "NOT AVAILABLE" text shown until then.
    m_pixmapLeft->setPixmap(pixmap);
}

void PixmapComparisonWidget::setPixmapRight(const QPixmap& pixmap)
{
    m_pixmapRight->setPixmap(pixmap);
}

void PixmapComparisonWidget::setTitleLeft(const QString& title)
{
    m_titleLeft->setText(title);
}

void PixmapComparisonWidget::setTitleRight(const QString& title)
{
    m_titleRight->setText(title);
}
