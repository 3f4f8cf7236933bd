/*
 * Implements the base of the generic setup pages: a scroll area whose contents hold one label per
 * row with a push button over its right part. The work runs in this order: initGeometry creates
 * the scroll area and its contents widget, createOption adds rows into that contents widget, and
 * initScrollAreaGeometry sizes the contents for all rows. Subclasses supply getOptionButtonName,
 * and setOptionsEnabled relies on it to find buttons by object name. setOptionsVisible shows only
 * the first rows by shrinking the contents height.
 */
#include "simplegenericsetup.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace {
constexpr int ScrollBarWidth = 16;

QFont pointFont(const QFont& base, int points)
{
    QFont font = base;
    font.setPointSize(points);
    return font;
}
} // namespace

// These are the design metrics: rows are 291 by 64, and each 100 by 40 button sits at x 165, 11
// pixels below its row's top.
SimpleGenericSetup::SimpleGenericSetup(QWidget* parent)
    : QWidget(parent)
    , m_rowWidth(291)
    , m_rowHeight(64)
    , m_buttonSize(100, 40)
    , m_buttonX(165)
    , m_buttonY(11)
    , m_labelFontPoints(14)
    , m_buttonFontPoints(11)
    , m_labelIndent(10)
    , m_oddRowStyle(QStringLiteral("background-color:rgb(206, 206, 206);"))
    , m_evenRowStyle(QStringLiteral("background-color:rgb(149, 149, 149);"))
{
}

void SimpleGenericSetup::initGeometry(const QSize& size)
{
    setBaseSize(size);
    resize(size);
    initScrollArea();
}

void SimpleGenericSetup::initScrollArea()
{
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setBaseSize(baseSize());
    m_scrollArea->resize(baseSize());
    m_scrollArea->setWidgetResizable(false);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollArea->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    // The contents widget is not resized with the area. It is sized explicitly from the row count.
    m_contents = new QWidget;
    m_scrollArea->setWidget(m_contents);
}

void SimpleGenericSetup::createOption(const QString& labelText, const QString& buttonName, int row)
{
    auto* label = new QLabel(labelText, m_contents);
    m_labels.append(label);
    label->setScaledContents(false);
    label->setFont(pointFont(label->font(), m_labelFontPoints));
    label->setIndent(m_labelIndent);
    label->setBaseSize(m_rowWidth, m_rowHeight);
    // Rows are stacked by index. Row 3 starts at y 192, and its button then sits at (165, 203).
    label->setGeometry(0, row * m_rowHeight, m_rowWidth, m_rowHeight);
    // Row 0 takes the even style, so rows alternate starting with the darker grey.
    label->setStyleSheet(row % 2 == 1 ? m_oddRowStyle : m_evenRowStyle);

    auto* button = new QPushButton(m_contents);
    // Labels and buttons are appended in call order, not row order, so their indices match rows
    // only when rows are created in order.
    m_buttons.append(button);
    button->setFont(pointFont(button->font(), m_buttonFontPoints));
    button->setBaseSize(m_buttonSize);
    button->setGeometry(QRect(QPoint(m_buttonX, label->y() + m_buttonY), m_buttonSize));
    button->setObjectName(buttonName);
}

QSize SimpleGenericSetup::calculateScrollContentsBaseSize(int rows) const
{
    const int height = rows * m_rowHeight;
    // When the rows are taller than the scroll area, the width is reduced by the scrollbar's 16
    // pixels. With a 480-pixel area, 8 rows make 512 pixels, so the width becomes 275. Without a
    // scroll area the full width is kept.
    const bool scrolls = m_scrollArea && height > m_scrollArea->baseSize().height();
    return QSize(scrolls ? m_rowWidth - ScrollBarWidth : m_rowWidth, height);
}

// The screens framework may have rescaled the rows; the factors are whole
// multiples of the design row, as the layout scales them.
QSize SimpleGenericSetup::calculateScrollContentsSize(int rows) const
{
    const QSize base = calculateScrollContentsBaseSize(rows);
    if (m_labels.isEmpty())
        return base;
    const QSize row = m_labels.first()->size();
    // For example, a first label now 582 by 128 gives factors of 2 and 2, so 3 rows become 582
    // wide (or 550 with the scrollbar) by 384 high.
    return QSize(int(base.width() * (row.width() / m_rowWidth)), int(base.height() * (row.height() / m_rowHeight)));
}

void SimpleGenericSetup::initScrollAreaGeometry()
{
    const QSize base = calculateScrollContentsBaseSize(m_labels.size());
    m_contents->setBaseSize(base);
    m_contents->resize(base);
}

void SimpleGenericSetup::setOptionsEnabled(const QStringList& options, bool enabled)
{
    for (const QString& option : options) {
        // Buttons are looked up by the subclass's name for the option. Unknown options are logged
        // and skipped rather than stopping the loop.
        auto* button = m_contents ? m_contents->findChild<QPushButton*>(getOptionButtonName(option)) : nullptr;
        if (!button) {
            qDebug().noquote() << "SimpleGenericSetup::setOptionsEnabled(): Option does not exist: " + option;
            continue;
        }
        button->setEnabled(enabled);
    }
}

void SimpleGenericSetup::setOptionsVisible(int rows)
{
    m_contents->setBaseSize(calculateScrollContentsBaseSize(rows));
    // The base size stays at design scale while the actual size follows the rescaled rows. Rows
    // past the given count then lie outside the contents and are not reachable by scrolling.
    m_contents->resize(calculateScrollContentsSize(rows));
}

int SimpleGenericSetup::totalOptionsCount() const
{
    return m_labels.size();
}
