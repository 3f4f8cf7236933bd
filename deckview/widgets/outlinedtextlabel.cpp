/*
 * Draws a string as one vector path, filled and outlined, over a rounded background plate, with
 * "<i>"…"</i>" spans set in italics. setText strips the tags for text() and splits the tagged
 * string into runs with italic flags. textPath lays those runs end to end from the baseline, and
 * paintEvent fills the plate around the path's bounds, then fills and strokes the path. The
 * widget's size comes from adjustSizeToFitText, which measures a separate sizing string rather
 * than the shown text, and sizeHint adds the margins to that measure.
 */
#include "outlinedtextlabel.h"

#include <QPainter>
#include <QPainterPath>

namespace {
const QString ItalicStart = QStringLiteral("<i>");
const QString ItalicEnd = QStringLiteral("</i>");
constexpr int Margin = 5;
constexpr int PlateMargin = 6;

QFont withItalic(QFont font, bool italic)
{
    font.setItalic(italic);
    return font;
}
} // namespace

OutlinedTextLabel::OutlinedTextLabel(QWidget* parent)
    : QWidget(parent)
{
    setContentsMargins(Margin, Margin, Margin, Margin);
}

void OutlinedTextLabel::setText(const QString& text)
{
    m_text = text;
    // m_text keeps the untagged text for text(), while the runs below are split from the tagged
    // original.
    m_text.remove(ItalicStart).remove(ItalicEnd);
    splitRuns(text);
    update();
}

// A run opened by "<i>" without its "</i>" is taken italic to the end
// instead of looping on it.
void OutlinedTextLabel::splitRuns(QString text)
{
    m_runs.clear();
    m_runItalic.clear();
    while (!text.isEmpty()) {
        const int start = text.indexOf(ItalicStart);
        // Example: "12 <i>ft</i>" gives the plain run "12 " first, then the loop finds "<i>" at 0
        // and takes "ft" as an italic run.
        if (start == 0) {
            int end = text.indexOf(ItalicEnd);
            // indexOf gives -1 when no "</i>" follows; a real match can only lie at 3 or later, so
            // anything below 3 means the tag is missing.
            if (end < ItalicStart.size())
                end = text.size();
            m_runs.append(text.mid(ItalicStart.size(), end - ItalicStart.size()));
            m_runItalic.append(true);
            // Removing past the end just empties the string, which ends the loop.
            text.remove(0, end + ItalicEnd.size());
        } else {
            const QString run = start < 0 ? text : text.left(start);
            m_runs.append(run);
            m_runItalic.append(false);
            text.remove(0, run.size());
        }
    }
}

void OutlinedTextLabel::setTextColor(const QColor& color)
{
    m_textColor = color;
    update();
}

void OutlinedTextLabel::setOutlineColor(const QColor& color)
{
    m_outlineColor = color;
    update();
}

void OutlinedTextLabel::setOutlineWidth(int width)
{
    m_outlineWidth = width;
    update();
}

void OutlinedTextLabel::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void OutlinedTextLabel::setFont(const QFont& font)
{
    m_font = font;
    update();
}

QPoint OutlinedTextLabel::baseline() const
{
    const QMargins margins = contentsMargins();
    return QPoint(margins.left(), height() - margins.bottom());
}

// An empty argument reuses the last sizing text, so the size can be re-measured after a font
// change.
void OutlinedTextLabel::adjustSizeToFitText(const QString& text)
{
    if (!text.isEmpty())
        m_sizingText = text;
    QPainterPath path;
    // Measured wholly in italics, so slanted glyphs fit whichever runs end up italic.
    path.addText(baseline(), withItalic(m_font, true), m_sizingText);
    const QRectF bounds = path.controlPointRect();
    const QSize size(qRound(bounds.width()), qRound(bounds.height()));
    // Only a real change resizes the widget and emits sizeAdjusted, so repeated calls with the
    // same text cause no layout churn.
    if (size != m_textSize) {
        m_textSize = size;
        adjustSize();
        emit sizeAdjusted();
    }
    update();
}

// Example: a 100×40 text measure with the 5 px margins gives a 110×50 hint.
QSize OutlinedTextLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    return QSize(m_textSize.width() + margins.left() + margins.right(),
                 m_textSize.height() + margins.top() + margins.bottom());
}

QPainterPath OutlinedTextLabel::textPath() const
{
    QPainterPath path;
    QPoint pen = baseline();
    for (int i = 0; i < m_runs.size(); ++i) {
        path.addText(pen, withItalic(m_font, m_runItalic.at(i)), m_runs.at(i));
        // Each run starts at the right edge of everything added so far, so the runs sit end to end
        // on one baseline.
        pen.setX(int(path.boundingRect().right()));
    }
    return path;
}

QColor OutlinedTextLabel::strokeColor() const
{
    // A zero-width pen still draws a thin cosmetic line, so it takes the text colour and stays
    // invisible.
    return m_outlineWidth != 0 ? m_outlineColor : m_textColor;
}

void OutlinedTextLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = textPath();
    const QRectF bounds = path.controlPointRect();
    const QRect b(qRound(bounds.x()), qRound(bounds.y()), qRound(bounds.width()), qRound(bounds.height()));
    // The plate reaches 6 px past the text on every side; the radius is an eighth of the text
    // width, so 80 px of text gives 10.
    const QRect plate = b.adjusted(-PlateMargin, -PlateMargin, PlateMargin, PlateMargin);
    const int radius = b.width() / 8;
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_backgroundColor);
    painter.drawRoundedRect(plate, radius, radius);

    painter.setBrush(QBrush(m_textColor, Qt::SolidPattern));
    painter.setPen(QPen(strokeColor(), m_outlineWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawPath(path);
}
