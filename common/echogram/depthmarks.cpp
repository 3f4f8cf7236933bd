/*
 * Builds and draws an echogram depth scale. fillTables() records, once, the depth points of each
 * supported range and how many points lie between labels. setDepth_range(), resizeDepthMarks() and
 * setParentRect() turn the current range's points into pixel ticks on the area; the first two also
 * rebuild the QLabel children of the parent widget. drawMarkLines() paints the ticks in the theme
 * colour, and drawLinesAndLabelsForPrinting() paints ticks, grid lines and texts straight onto a
 * page.
 */
#include "echogram/depthmarks.h"

#include "widgets/customcolordefinitions.h"
#include "widgets/themecolorsingleton.h"

#include <QDebug>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QWidget>

#include <cmath>

// The inclusive corners give an area exactly the size of the parent. Without a parent the area is
// empty until setParentRect().
DepthMarks::DepthMarks(QWidget* parent, QObject* owner)
    : QObject(owner), m_parent(parent),
      m_area(parent ? QRect(QPoint(0, 0), QPoint(parent->width() - 1, parent->height() - 1)) : QRect(0, 0, 0, 0))
{
    fillTables();
    // Lists in the debug output the ranges with at most ten points.
    for (auto it = m_scale_points.constBegin(); it != m_scale_points.constEnd(); ++it)
        if (it.value().size() <= 10)
            qDebug() << "Range: " << it.key();
}

DepthMarks::~DepthMarks()
{
    deleteLabels();
}

void DepthMarks::fillTables()
{
    // Each entry pairs a step in the depth unit with the ranges that use it.
    const QList<QPair<double, QList<int>>> steps = {
        {0.1, {2}},
        {0.5, {5}},
        {1, {10, 15, 20}},
        {2.5, {25, 30}},
        {5, {50, 60, 80}},
        {10, {100, 190, 200, 210}},
        {12.5, {130, 150, 160}},
        {25, {240, 250, 270, 300, 320, 350, 380, 400, 410, 430, 450}},
        {50, {460, 490, 500, 510, 540, 550, 600, 650, 700, 750, 800, 850, 900, 950}},
        {100, {1000, 1100, 1300, 1450, 1600, 1800, 1950, 2000, 2100, 2250}},
        {250, {2450, 2600, 2700, 2750, 2950, 3000, 3100, 3250, 4000}},
        {500, {5000, 6500}},
        {1000, {9800, 13000, 16000}},
        {2000, {19500}}};
    for (const auto& step : steps) {
        for (int range : step.second) {
            QList<double> points;
            // The small epsilon keeps an exact multiple from losing its last step to rounding. For
            // range 130 with step 12.5, 10.4 rounds down to 10, giving points 0 to 125.
            const int whole = int(std::floor(range / step.first + 1e-9));
            for (int k = 0; k <= whole; ++k)
                points.append(k * step.first);
            // A range that is not a multiple of its step gets a final point at the range itself;
            // for 130 this appends 130 after 125.
            if (std::fabs(points.last() - range) > 1e-9)
                points.append(range);
            m_scale_points.insert(range, points);
            // Every range first gets a label every second point; the loops below replace that for
            // the listed ranges.
            m_label_steps.insert(range, 2);
        }
    }
    for (int range : {2, 20, 190, 200, 210, 1600, 1800, 1950, 2000, 2100, 2250, 16000})
        m_label_steps.insert(range, 5);
    for (int range : {15, 80})
        m_label_steps.insert(range, 3);
    for (int range : {160, 320, 350, 380, 400, 410, 430, 450, 650, 700, 750, 800, 850, 900, 950, 1300, 1450, 3100,
                      3250, 4000, 6500, 13000})
        m_label_steps.insert(range, 4);
}

QList<double> DepthMarks::pointsOfRange() const
{
    // The range is truncated to an integer. A range missing from the table yields an empty list.
    return m_scale_points.value(int(m_depth_range));
}

void DepthMarks::setDepth_range(const double& range)
{
    m_depth_range = range;
    generateDepthScalePoints();
    createDepthLabels();
}

void DepthMarks::resizeDepthMarks()
{
    if (m_parent)
        m_area = QRect(QPoint(0, 0), QPoint(m_parent->width() - 1, m_parent->height() - 1));
    updateScale();
    generateDepthScalePoints();
    createDepthLabels();
}

void DepthMarks::setParentRect(const QRect& rect)
{
    m_area = rect;
    updateScale();
    generateDepthScalePoints();
}

void DepthMarks::updateScale()
{
    // The area is compared with the 628 by 500 base size, and the font grows with the square root
    // of the smaller ratio. An area of 314 by 250 gives a factor of about 0.707 and a font size of
    // 21.
    const double ratio = qMin(m_area.width() / m_base_width, m_area.height() / m_base_height) * m_size_factor;
    const double factor = std::sqrt(qMax(ratio, 0.0));
    m_label_font_size = qMax(1, int(m_base_font_size * factor));
}

int DepthMarks::getPixelHeightOfDepth(double depth) const
{
    // Linear from the area top. With a height of 500 and a range of 500, a depth of 100 lands at y
    // 100.
    return int(m_area.height() * depth / m_depth_range + m_area.top());
}

double DepthMarks::getDepthOfScalePoint(int i) const
{
    // An index out of range gives 0.0.
    return pointsOfRange().value(i);
}

void DepthMarks::generateDepthScalePoints()
{
    m_right_points.clear();
    m_left_points.clear();
    m_right_lines.clear();
    m_left_lines.clear();
    // Unknown ranges fall back to a label every second point.
    m_label_step = m_label_steps.value(int(m_depth_range), 2);
    const QList<double> points = pointsOfRange();
    if (points.isEmpty())
        qDebug() << "Bug in depthmarks, wrong depth range!";
    const int width = m_area.width();
    for (int i = 0; i < points.size(); ++i) {
        const int y = getPixelHeightOfDepth(points.at(i));
        // Every label-step point is major, and its tick is twice as long: 2% of the width instead
        // of 1%.
        const bool major = i % m_label_step == 0;
        const int right_x = int(width * (major ? 0.98 : 0.99));
        m_right_points.append(QPoint(right_x, y));
        m_right_lines.append(QLine(right_x, y, width, y));
        const int left_x = int(width * (major ? 0.02 : 0.01));
        m_left_points.append(QPoint(left_x, y));
        // Left ticks run from their end back to the left edge of the area.
        m_left_lines.append(QLine(left_x, y, m_area.left(), y));
    }
}

QString DepthMarks::depthText(double depth) const
{
    // One decimal below range 15, whole numbers otherwise.
    return QString::number(depth, 'f', m_depth_range < 15 ? 1 : 0);
}

void DepthMarks::deleteLabels()
{
    qDeleteAll(m_right_labels);
    m_right_labels.clear();
}

void DepthMarks::createDepthLabels()
{
    deleteLabels();
    if (!m_parent)
        return;
    const QList<double> points = pointsOfRange();
    // The first and last points, depth 0 and the full range, never get labels.
    for (int i = 1; i < m_right_points.size() - 1; ++i) {
        if (i % m_label_step != 0)
            continue;
        auto* label = new QLabel(m_parent);
        label->setAccessibleDescription(QStringLiteral("ExcludeFromCL"));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setStyleSheet(QStringLiteral("QLabel{font-size:%1pt;}").arg(m_label_font_size));
        label->setProperty("ThemeColor", m_theme_colour_name);
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->setText(depthText(points.at(i)) + QLatin1Char(' '));
        label->adjustSize();
        const QPoint point = m_right_points.at(i);
        // The label ends at the tick's inner end and is centred on its height.
        label->move(point.x() - label->width(), point.y() - label->height() / 2);
        label->setVisible(m_visible);
        m_right_labels.append(label);
    }
}

void DepthMarks::setThemeColor(const QColor& colour)
{
    m_theme_colour = colour;
    // Labels take their colour name from the theme singleton; the given colour is used only for
    // the tick lines.
    m_theme_colour_name = CustomColorDefinitions::getColorNameFromEnum(ThemeColorSingleton::instance()->getColorEnum());
    for (QLabel* label : qAsConst(m_right_labels)) {
        label->setProperty("ThemeColor", m_theme_colour_name);
        // Re-polishing makes the style sheet apply the changed property.
        label->style()->unpolish(label);
        label->style()->polish(label);
        label->repaint();
    }
}

void DepthMarks::drawMarkLines(QPainter* painter)
{
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->setPen(QPen(m_theme_colour, 2));
    painter->drawLines(m_right_lines.toVector());
    painter->drawLines(m_left_lines.toVector());
    painter->restore();
}

void DepthMarks::drawLinesAndLabelsForPrinting(QPainter* painter, int range, int left, int width, int height,
                                               int fontPixels, const QString& unit)
{
    painter->save();
    // The printed range stays as the current range afterwards, and the screen labels are not
    // rebuilt.
    m_depth_range = range;
    updateScale();
    generateDepthScalePoints();
    // An unknown range has no ticks, so nothing is drawn.
    if (m_left_lines.isEmpty()) {
        painter->restore();
        return;
    }
    const int bottom = m_left_lines.last().y1();
    // g stretches the deepest tick to the page height. With the bottom tick at 499 and a height of
    // 998, g is 2, and a tick at y 100 moves down by 100 to y 200.
    const double g = bottom != 0 ? double(height) / bottom : 1.0;
    QList<QLine> ticks;
    for (const QLine& line : qAsConst(m_left_lines)) {
        const int dy = int(line.y1() * (g - 1));
        const QLine tick = line.translated(left + width, dy);
        ticks.append(tick);
        painter->setPen(QPen(Qt::black, 2));
        painter->drawLine(tick);
        QPen dashed(Qt::black, 1);
        dashed.setDashPattern({5, 10});
        painter->setPen(dashed);
        // A dashed grid line spans from the left edge to the end of the tick.
        painter->drawLine(QPoint(left, tick.y1()), tick.p2());
    }
    painter->setPen(QPen(Qt::black, 2));
    // The vertical axis joins the ends of the first and last ticks.
    painter->drawLine(ticks.first().p2(), ticks.last().p2());
    QFont font = painter->font();
    font.setPixelSize(fontPixels);
    painter->setFont(font);
    const QList<double> points = pointsOfRange();
    for (int i = 1; i < m_left_points.size() - 1; ++i) {
        if (i % m_label_step != 0)
            continue;
        // A box twice the font height, 15 pixels right of the axis and centred on the scaled tick.
        const QRect box(left + width + 15, int(m_left_points.at(i).y() * g - fontPixels), 2 * fontPixels,
                        2 * fontPixels);
        painter->drawText(box, Qt::AlignCenter, depthText(points.at(i)));
    }
    // The unit is written just below the bottom of the scale.
    painter->drawText(QRect(left + width + 15, height, 2 * fontPixels, 2 * fontPixels), Qt::AlignTop, unit);
    painter->restore();
}
