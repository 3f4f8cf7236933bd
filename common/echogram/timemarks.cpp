/*
 * Keeps the time axis as a list of tick lines and a list of hour labels. They are placed by the
 * time base, which is the time at the right edge (x = width), and by the canvas speed in pixels
 * per second. On each paint, showTimeMarks calls updateTimeBase, which moves the time base and may
 * rebuild everything through resizeTimeMarks. Otherwise moveTimeMarks shifts the existing ticks
 * and labels left, adding a mark when a minute has passed.
 */
#include "echogram/timemarks.h"

#include "settings/applicationdatetime.h"
#include "widgets/customcolordefinitions.h"
#include "widgets/themecolorsingleton.h"

#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QWidget>

#include <cmath>

TimeMarks::TimeMarks(QWidget* parent_widget, int width, int height, QObject* parent)
    : QObject(parent), m_parent_widget(parent_widget), m_height(height), m_width(width)
{
    m_time_base = ApplicationDateTime::currentDateTime_LocPreffered();
    m_test_time = m_time_base;
}

// Labels are children of the parent widget but are deleted here; deleting a child removes it from
// its parent.
TimeMarks::~TimeMarks()
{
    qDeleteAll(m_labels);
}

QDateTime TimeMarks::now() const
{
    // The simulated clock, while one runs, so that a regeneration follows it.
    return m_test_delta != 0 ? m_test_time : ApplicationDateTime::currentDateTime_LocPreffered();
}

void TimeMarks::setVisible(bool visible)
{
    m_visible = visible;
    for (QLabel* label : qAsConst(m_labels))
        label->setVisible(visible);
}

// Unpolish and polish make the style sheet re-read the ThemeColor property, which a dynamic
// property change alone does not trigger.
void TimeMarks::setThemeColor(QColor colour)
{
    m_theme_colour = colour;
    m_theme_colour_name = CustomColorDefinitions::getColorNameFromEnum(ThemeColorSingleton::instance()->getColorEnum());
    for (QLabel* label : qAsConst(m_labels)) {
        label->setProperty("ThemeColor", m_theme_colour_name);
        label->style()->unpolish(label);
        label->style()->polish(label);
        label->update();
    }
}

// x = width − seconds before the time base × speed: width 628 at 628/600 px/s puts a time 300 s
// back at x = 314. Off-canvas times give 0, the same value as the left edge.
int TimeMarks::getPixelPositionOfDateTime(QDateTime t) const
{
    const int x = int(m_width - t.msecsTo(m_time_base) / 1000.0 * m_canvas_speed);
    return x < 0 || x > m_width ? 0 : x;
}

// Inverse of getPixelPositionOfDateTime, truncated to whole seconds.
QDateTime TimeMarks::getDateTimeOfPixelPosition(int x) const
{
    return m_time_base.addSecs(-qint64((m_width - x) / m_canvas_speed));
}

void TimeMarks::resizeTimeMarks(int width, int height)
{
    m_width = width;
    m_height = height;
    // Speed follows from the width and the minutes shown: 628 px over 10 minutes is about 1.05
    // px/s.
    m_canvas_speed = width / (m_canvas_time * 60.0);
    updateScale();
    generateTimeMarks();
    m_last_regeneration = QDateTime::currentMSecsSinceEpoch();
}

void TimeMarks::updateScale()
{
    // Sizes grow with the square root of the smaller size ratio to the reference. Twice the
    // reference in both directions gives scale 1.41, long ticks of 22 px and font size 42.
    const double ratio = qMin(m_width / m_reference_width, m_height / m_reference_height) * m_size_factor;
    m_scale = std::sqrt(qMax(ratio, 0.0));
    m_short_tick = int(m_scale * m_short_base);
    m_medium_tick = int(m_scale * m_medium_base);
    m_long_tick = int(m_scale * m_long_base);
    m_font = qMax(1, int(m_scale * m_base_font));
}

// Canvases of up to 60 minutes give every minute a tick: long and labelled on the hour, medium
// every fifth minute, short otherwise. Longer canvases label every fourth hour at 720 minutes and
// every eighth hour otherwise. They give other hours a medium tick, fifth minutes a short one and
// other minutes none.
void TimeMarks::createMark(double x, const QDateTime& t)
{
    const int minute = t.time().minute();
    const int hour = t.time().hour();
    int length = 0;
    bool label = false;
    if (m_canvas_time < 61) {
        if (minute == 0) {
            length = m_long_tick;
            label = true;
        } else {
            length = minute % 5 == 0 ? m_medium_tick : m_short_tick;
        }
    } else {
        const int hour_step = m_canvas_time == 720 ? 4 : 8;
        if (minute == 0 && hour % hour_step == 0) {
            length = m_long_tick;
            label = true;
        } else if (minute == 0) {
            length = m_medium_tick;
        } else if (minute % 5 == 0) {
            length = m_short_tick;
        }
    }
    if (length == 0)
        return;
    m_ticks.append(QLineF(x, m_height - length, x, m_height));
    if (label)
        createMarkLabel(int(x), t);
}

void TimeMarks::createMarkLabel(int x, const QDateTime& t)
{
    if (!m_parent_widget)
        return;
    auto* label = new QLabel(m_parent_widget);
    label->setAccessibleDescription(QStringLiteral("ExcludeFromCL"));
    label->setText(QString::number(t.time().hour()) + QStringLiteral(":00"));
    label->setStyleSheet(QStringLiteral("QLabel{font-size:%1pt;}").arg(m_font));
    label->setProperty("ThemeColor", m_theme_colour_name);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->adjustSize();
    const int parent_width = m_parent_widget->width();
    // Tick x is in axis pixels, so it is scaled to the parent widget's width before the label is
    // centred over it.
    const int mapped = m_width != 0 ? x * parent_width / m_width : x;
    label->move(mapped - label->width() / 2, m_parent_widget->height() - label->height() - m_long_tick - 2);
    label->setVisible(m_visible);
    m_labels.append(label);
}

void TimeMarks::generateTimeMarks()
{
    m_ticks.clear();
    qDeleteAll(m_labels);
    m_labels.clear();
    m_previous_time_base = m_time_base;
    // Rebuilds from scratch: starts at the first whole minute at or after the left edge, then adds
    // one mark per minute up to but not including the time base.
    m_time_base = now();
    QDateTime t = getDateTimeOfPixelPosition(0);
    const QTime time = t.time();
    if (time.second() != 0 || time.msec() != 0)
        t = t.addMSecs(-(time.second() * 1000 + time.msec())).addSecs(60);
    for (; t < m_time_base; t = t.addSecs(60))
        createMark(m_width - t.msecsTo(m_time_base) / 1000.0 * m_canvas_speed, t);
}

void TimeMarks::updateTimeBase()
{
    m_test_time = m_test_time.addSecs(m_test_delta);
    m_previous_time_base = m_time_base;
    m_time_base = m_test_delta == 0 ? now() : m_test_time;
    const qint64 window = m_canvas_time < 61 ? 3000 : 15000; // 5 % of a minute, of five minutes
    const qint64 moved = m_previous_time_base.msecsTo(m_time_base);
    const qint64 current = QDateTime::currentMSecsSinceEpoch();
    // Keeps shifting only for a small forward step while paints keep arriving within the window. A
    // clock that stands still, steps back or jumps, or a pause between paints, rebuilds the axis.
    if (moved >= 1 && moved < window && current - m_last_regeneration < window) {
        m_last_regeneration = current;
        return;
    }
    resizeTimeMarks(m_width, m_height);
}

void TimeMarks::moveTimeMarks()
{
    // Elapsed ms times px/s gives thousandths of a pixel; whole pixels move the marks and the rest
    // carries over. For example, 1000 ms at 1.047 px/s moves 1 px and keeps 47.
    const qint64 thousandths = qint64(m_previous_time_base.msecsTo(m_time_base) * m_canvas_speed) + m_remainder;
    const int d = int(thousandths / 1000);
    m_remainder = int(thousandths % 1000);
    for (QLineF& tick : m_ticks)
        tick.translate(-d, 0);
    for (QLabel* label : qAsConst(m_labels))
        label->move(label->x() - d, label->y());
    // A new minute adds its mark at the right edge, if createMark gives that minute one, and drops
    // marks that have left on the left.
    if (m_time_base.time().minute() != m_previous_time_base.time().minute()) {
        m_needs_update = true;
        createMark(m_width, m_time_base);
        discardOldMarks();
    } else {
        m_needs_update = false;
    }
}

void TimeMarks::discardOldMarks()
{
    // Marks are appended in time order, so the off-canvas ones are at the front.
    while (!m_ticks.isEmpty() && m_ticks.first().x1() < 0)
        m_ticks.removeFirst();
    while (!m_labels.isEmpty() && m_labels.first()->geometry().center().x() < 0)
        delete m_labels.takeFirst();
}

void TimeMarks::updateMarksPositions()
{
    updateTimeBase();
    moveTimeMarks();
}

void TimeMarks::showTimeMarks(QPainter* painter)
{
    updateMarksPositions();
    drawMarkLines(painter);
}

void TimeMarks::drawMarkLines(QPainter* painter)
{
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Antialiasing is used only on the longest canvases; canvases of up to 60 minutes get a 2 px
    // pen.
    const bool fine = m_canvas_time > 721;
    painter->setRenderHint(QPainter::Antialiasing, fine);
    painter->setPen(QPen(m_theme_colour, m_canvas_time < 61 ? 2 : 1));
    painter->drawLines(m_ticks.toVector());
    painter->restore();
}
