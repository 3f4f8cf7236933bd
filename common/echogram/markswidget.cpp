/*
 * Keeps the event marks of one channel, or of all channels with channel -1, and draws them as
 * vertical lines and labelled boxes. Per-mark state lives in parallel lists in arrival order, with
 * per-group lists of time text, label text and label row. Marks arrive live through addLabelAtTime
 * or from history through initializeData. New data columns are only counted as they come; just
 * before drawing, updateMarkIndexes adds the count to the ages, recomputes x and drops marks past
 * m_horizon. Every list must keep the same length, so removals go through removeMark.
 */
#include "echogram/markswidget.h"

#include "echogram/markseverity.h"
#include "echogram/multiplees_transducersbuffer.h"
#include "logging/basichistorypoint.h"
#include "settings/applicationdatetime.h"
#include "settings/esdataclass.h"
#include "settings/markclass.h"

#include <QDebug>
#include <QPainter>
#include <QPicture>
#include <QRegularExpression>

namespace {
// Group All plus one group per kind; each mark appears in All and in group kind + 1.
const int kGroups = 4;
const int kRebootSubtype = 2;
// Vertical pixels between stacked labels.
const int kLabelSpacing = 33;

const QRegularExpression& kindExpression()
{
    // Each alternative is its own group, so lastCapturedIndex() in classify() tells which word
    // matched.
    static const QRegularExpression e(QStringLiteral("(Alarm)|(Alert)|(Alr)|(Warn)|(Manual)|(Reboot)"));
    return e;
}

const QRegularExpression& alertExpression()
{
    static const QRegularExpression e(QStringLiteral("(Alarm)|(Alert)|(Alr)|(Warn)"));
    return e;
}

QString withoutSeconds(const QString& time_text)
{
    // Keeps the hh:mm part of an hh:mm:ss time.
    return time_text.left(5);
}
} // namespace

void FullMarksIndexes::resetIndexes()
{
    range = -1;
    alert = -1;
    others.clear();
}

void FullMarksIndexes::indexRemoved(int index)
{
    // Indexes past the removed one shift down by one, and an index equal to it becomes -1. For
    // example, with range at 5, removing 3 gives 4 and removing 5 gives -1.
    auto adapt = [index](int& value) {
        if (value > index)
            --value;
        else if (value == index)
            value = -1;
    };
    adapt(range);
    adapt(alert);
    others.removeAll(index);
    for (int& other : others)
        if (other > index)
            --other;
}

MarksWidget::MarksWidget(int channel, int time_scale_seconds, QSize size, int max_marks, QObject* parent)
    : QObject(parent), m_channel(channel), m_time_scale(time_scale_seconds), m_max_marks(max_marks), m_size(size)
{
    clearAllData();
    // Every data signal from the transducer buffers is passed to updateMarkIndexes.
    if (MultipleES_TransducersBuffer* buffers = ESDataClass::instance()->getChannels_data())
        connect(buffers, &MultipleES_TransducersBuffer::sigES_NewData, this,
                [this](int channel_no, int) { updateMarkIndexes(channel_no); });
}

void MarksWidget::classify(const QString& text, int& kind, int& subtype)
{
    // Alert marks are kind 0, with subtype 1 for a warning and 0 for an alarm, whatever other
    // words they contain.
    if (MarkSeverity::isAlertMark(text)) {
        kind = 0;
        subtype = MarkSeverity::of(text) == MarkSeverity::Warning ? 1 : 0;
        return;
    }
    const QRegularExpressionMatch match = kindExpression().match(text);
    if (match.hasMatch()) {
        kind = 0;
        // Only the alternative that matched has a capture, so the last captured group is that
        // word. For example, "Gain Warn" gives Warn and subtype 1, while Alarm, Alert and Alr give
        // 0.
        const QString captured = match.captured(match.lastCapturedIndex());
        if (captured == QLatin1String("Warn"))
            subtype = 1;
        else if (captured == QLatin1String("Reboot"))
            subtype = 2;
        else if (captured == QLatin1String("Manual"))
            subtype = 3;
        else
            subtype = 0;
    } else if (text.contains(QLatin1String("Range"), Qt::CaseInsensitive)) {
        kind = 1;
        subtype = 4;
    } else if (text.contains(QLatin1String("auto"), Qt::CaseInsensitive)) {
        kind = 2;
        subtype = 5;
    } else {
        // Text matching nothing else is treated as a range mark.
        kind = 1;
        subtype = 4;
    }
}

QString MarksWidget::abbreviation(const QString& text, bool from_file)
{
    // Order matters: a range mark never reaches the alert test, and an acknowledged alert becomes
    // UA before the warning check.
    if (text.contains(QLatin1String("Range")))
        return QStringLiteral("R");
    if (alertExpression().match(text).hasMatch()) {
        if (text.contains(QLatin1String("Ack")))
            return QStringLiteral("UA");
        return text.contains(QLatin1String("Warn")) ? QStringLiteral("W") : QStringLiteral("A");
    }
    static const QList<QPair<QString, QString>> table = {
        {QStringLiteral("TVG"), QStringLiteral("T")},   {QStringLiteral("Gain"), QStringLiteral("G")},
        {QStringLiteral("Power"), QStringLiteral("P")}, {QStringLiteral("Manual"), QStringLiteral("M")}};
    // The first table word found wins, so text containing both TVG and Gain gives T.
    for (const auto& entry : table)
        if (text.contains(entry.first))
            return entry.second;
    // A live reboot mark keeps its whole text; one loaded from history shows the word Reboot.
    if (text.contains(QLatin1String("Reboot")))
        return from_file ? QStringLiteral("Reboot") : text;
    return QStringLiteral("S");
}

void MarksWidget::startStopReceivingMarks(bool on)
{
    // Calling again with the same state does nothing.
    if (on == m_receiving)
        return;
    m_receiving = on;
    MarkClass* marks = ESDataClass::instance()->getMarkObject();
    if (!marks)
        return;
    if (!on) {
        disconnect(marks, &MarkClass::markReceived, this, nullptr);
        return;
    }
    // The slot takes the first three signal arguments, and UniqueConnection prevents a second
    // connection.
    connect(marks, SIGNAL(markReceived(int, QString, QDateTime, QString)), this,
            SLOT(addLabelAtTime(int, QString, QDateTime)), Qt::UniqueConnection);
    if (m_reference_time.isValid()) {
        // Counts the seconds since the reference time as pending columns and ages the marks by
        // them at once.
        m_pending_columns = int(m_reference_time.secsTo(ApplicationDateTime::currentDateTime_LocPreffered()));
        updateMarkIndexes(m_channel, true);
    }
}

void MarksWidget::clearAllData()
{
    m_ages.clear();
    m_x.clear();
    m_kinds.clear();
    m_subtypes.clear();
    // Each per-group list is rebuilt with one entry per group, so later code can index any group.
    m_times = QList<QStringList>();
    m_labels = QList<QStringList>();
    m_label_y = QList<QList<int>>();
    m_full = QList<FullMarksIndexes>();
    for (int g = 0; g < kGroups; ++g) {
        m_times.append(QStringList());
        m_labels.append(QStringList());
        m_label_y.append(QList<int>());
        m_full.append(FullMarksIndexes());
    }
}

int MarksWidget::xOfAge(int age) const
{
    // A zero time scale would divide by zero, so marks are put at the right edge instead.
    if (m_time_scale == 0)
        return m_size.width();
    // For example, with scale 600 s, offset 0 and width 600, age 0 is at x 600, age 150 at x 450
    // and age 600 at x 0.
    return (m_time_scale + m_time_offset - age) * m_size.width() / m_time_scale;
}

void MarksWidget::removeMark(int index)
{
    m_ages.removeAt(index);
    m_x.removeAt(index);
    m_kinds.removeAt(index);
    m_subtypes.removeAt(index);
    for (int g = 0; g < kGroups; ++g) {
        m_times[g].removeAt(index);
        m_labels[g].removeAt(index);
        m_label_y[g].removeAt(index);
        m_full[g].indexRemoved(index);
    }
}

void MarksWidget::removeOldestMark()
{
    for (int i = 0; i < m_ages.size(); ++i) {
        // Reboot marks are spared where possible: the first other mark not past the horizon goes,
        // and only failing that the mark at index 0.
        if (m_subtypes.at(i) != kRebootSubtype && m_ages.at(i) <= m_horizon) {
            removeMark(i);
            return;
        }
    }
    removeMark(0);
}

int MarksWidget::nextLabelY(int group, bool advance) const
{
    const QList<int>& ys = m_label_y.at(group);
    if (!advance)
        return ys.isEmpty() ? -10 : ys.last();
    // Labels stack downward 33 pixels at a time and start again at 3 once the previous row is
    // negative or past the limit. For example, with channel 1 and height 500 the limit is 370, so
    // 360 is followed by 393 and 393 by 3.
    const int limit = m_channel == -1 ? m_size.height() - 60 : m_size.height() * 4 / 5 - 30;
    if (ys.isEmpty() || ys.last() < 0 || ys.last() > limit)
        return 3;
    return ys.last() + kLabelSpacing;
}

void MarksWidget::abbreviateLabel(int group, int index)
{
    // An index of -1 means the class has no full label yet, so there is nothing to shorten.
    if (index < 0 || index >= m_labels.at(group).size())
        return;
    m_labels[group][index] = abbreviation(m_labels.at(group).at(index), false);
    m_times[group][index] = withoutSeconds(m_times.at(group).at(index));
}

QString MarksWidget::labelOfNewMark(int group, const QString& text, int index, int from_file)
{
    if (text.isEmpty())
        return QString();
    // Printed marks always keep their full text.
    if (m_for_printing)
        return text;
    // History marks (from_file 1 or 2) are shortened at once, time included.
    if (from_file != 0) {
        m_times[group][index] = withoutSeconds(m_times.at(group).at(index));
        return abbreviation(text, true);
    }
    FullMarksIndexes& full = m_full[group];
    // The new mark takes over the full label of its class, and the previous holder is shortened.
    if (text.contains(QLatin1String("Range"))) {
        abbreviateLabel(group, full.range);
        full.range = index;
    } else if (alertExpression().match(text).hasMatch()) {
        abbreviateLabel(group, full.alert);
        full.alert = index;
    } else {
        // Other marks keep at most three full labels; the oldest of them is shortened first.
        if (full.others.size() >= 3)
            abbreviateLabel(group, full.others.takeFirst());
        full.others.append(index);
    }
    return text;
}

void MarksWidget::addLabelAtTime(int channel_no, QString text, QDateTime date_time, bool use_time_for_position,
                                 int is_last_from_file, QDateTime date_time_of_newest_point,
                                 QDateTime drawing_date_time)
{
    // Channel -1 on either side matches any channel.
    if (channel_no != m_channel && channel_no != -1 && m_channel != -1)
        return;
    if (m_utc_time)
        date_time = date_time.toUTC();
    int kind = 1;
    int subtype = 4;
    classify(text, kind, subtype);
    const QString time_text = date_time.toString(QStringLiteral("hh:mm:ss"));
    const int own_group = kind + 1;

    // A live mark starts at minus the pending column count, so it reaches age 0 (the right edge)
    // when they are applied. For example, 3 pending columns give -3, which becomes 0.
    int age = -m_pending_columns;
    int x = m_size.width();
    if (use_time_for_position) {
        // A history mark's age is the seconds from its drawing time to the newest point's time.
        age = int(drawing_date_time.secsTo(date_time_of_newest_point));
        x = xOfAge(age);
    }
    m_ages.append(age);
    m_x.append(x);
    m_kinds.append(kind);
    m_subtypes.append(subtype);
    QList<int> new_y;
    for (int g = 0; g < kGroups; ++g) {
        // Every group gets an entry, empty outside All and the mark's own group, so indexes match
        // across groups.
        const bool holds = g == All || g == own_group;
        new_y.append(nextLabelY(g, holds));
        m_times[g].append(holds ? time_text : QString());
        m_labels[g].append(QString());
    }
    // new_y was taken from each group's previous last row before trimming and is appended after
    // it, and index is read after trimming so it points at the new mark.
    if (m_ages.size() > m_max_marks)
        removeOldestMark();
    const int index = m_ages.size() - 1;
    for (int g = 0; g < kGroups; ++g) {
        m_label_y[g].append(new_y.at(g));
        if (g == All || g == own_group)
            m_labels[g][index] = labelOfNewMark(g, text, index, is_last_from_file);
    }
    // Live marks (flag 0) and the last mark of a history batch (flag 2) trigger an update; the
    // other history marks do not.
    if (is_last_from_file != 1 && isInfoOrLinesVisible())
        emit widgetUpdated();
}

void MarksWidget::updateMarkIndexes(int channel_no, bool update_all_indexes)
{
    if (!update_all_indexes) {
        // The per-column path only counts; ages change only on a full update.
        ++m_pending_columns;
        return;
    }
    for (int i = 0; i < m_ages.size();) {
        // While marks are not being received, the pending count is not added to the ages.
        if (m_receiving)
            m_ages[i] += m_pending_columns;
        // Removal shifts the next mark into position i, so i does not advance here.
        if (m_ages.at(i) > m_horizon) {
            removeMark(i);
            continue;
        }
        m_x[i] = xOfAge(m_ages.at(i));
        ++i;
    }
    m_pending_columns = 0;
}

void MarksWidget::initializeData(QDateTime drawing_date_time, QList<BasicHistoryPoint> points)
{
    m_reference_time = drawing_date_time;
    m_pending_columns = 0;
    clearAllData();
    QList<int> collected;
    // Walks from newest to oldest, keeping up to m_max_marks marks plus every reboot mark;
    // prepending restores time order.
    for (int i = points.size() - 1; i >= 0; --i) {
        const BasicHistoryPoint& point = points.at(i);
        if (!point.hasMark())
            continue;
        if (collected.size() < m_max_marks || point.mark.text.contains(QLatin1String("Reboot"), Qt::CaseInsensitive))
            collected.prepend(i);
    }
    for (int n = 0; n < collected.size(); ++n) {
        const BasicHistoryPoint& point = points.at(collected.at(n));
        // Only the last mark gets flag 2, so the widget is updated once for the whole batch.
        addLabelAtTime(m_channel, point.mark.text, point.dateTime, true, n == collected.size() - 1 ? 2 : 1,
                       drawing_date_time, point.drawingDateTime);
    }
}

void MarksWidget::changeMarkVisibility(int visibility)
{
    // 0 hides both, 1 shows lines only, 2 shows labels only, and any other value shows both.
    m_lines_visible = visibility == 1 || (visibility != 0 && visibility != 2);
    m_labels_visible = visibility == 2 || (visibility != 0 && visibility != 1);
    emit widgetUpdated();
}

void MarksWidget::changeShownMarkType(int type)
{
    m_shown_type = type;
    emit widgetUpdated();
}

void MarksWidget::setTimeScaleInSeconds(int seconds)
{
    m_time_scale = seconds;
    updateMarkIndexes(m_channel, true);
}

void MarksWidget::setTimeScaleAndOffsetInSeconds(int scale, int offset)
{
    m_time_scale = scale;
    m_time_offset = offset;
    updateMarkIndexes(m_channel, true);
}

void MarksWidget::drawLines(QPainter& painter, int& oldest_drawn)
{
    const QColor normal = m_for_printing ? Qt::black : Qt::white;
    for (int i = m_ages.size() - 1; i >= 0; --i) {
        const int x = m_x.at(i);
        // Marks are walked newest first, and the walk stops at the first one 80 or more pixels
        // past the left edge.
        if (x <= -80)
            break;
        if (!isShown(i))
            continue;
        const int subtype = m_subtypes.at(i);
        QColor colour = normal;
        // Subtype 0 is red, subtypes 1 and 2 are orange, and all others use the normal colour.
        if (subtype == 0)
            colour = Qt::red;
        else if (subtype == 1 || subtype == 2)
            colour = QColor(255, 158, 0);
        painter.setPen(QPen(colour, 1));
        painter.drawLine(x - 1, 0, x - 1, m_size.height());
        // Ends as the lowest index drawn, which is where drawLabels starts.
        oldest_drawn = i;
    }
}

void MarksWidget::drawLabels(QPainter& painter, int first)
{
    QFont font = painter.font();
    font.setPixelSize(m_font_pixels);
    painter.setFont(font);
    painter.setPen(QPen(m_text_colour, 2));
    const int group = shownGroup();
    for (int i = first; i < m_ages.size(); ++i) {
        if (!isShown(i))
            continue;
        const QString text = m_times.at(group).at(i) + QLatin1Char('\n') + m_labels.at(group).at(i);
        // Labels hang left of the mark's line, right-aligned to x - 1. boundingRect shrinks the
        // box to the text before its background is filled.
        const int right = m_x.at(i) - 1;
        const QRect box(right - m_label_size.width() + 1, m_label_y.at(group).at(i), m_label_size.width(),
                        m_label_size.height());
        const QRect text_box = painter.boundingRect(box, Qt::AlignRight | Qt::AlignTop, text);
        painter.fillRect(text_box, m_background_colour);
        painter.drawText(text_box, Qt::AlignCenter, text);
    }
}

void MarksWidget::renderUsingPainter(QPainter& painter)
{
    // Applies the pending columns first, so positions match the canvas being drawn.
    updateMarkIndexes(m_channel, true);
    // save and restore leave the caller's render hints as they were.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    int first = 0;
    if (m_lines_visible) {
        // With lines shown, labels start at the oldest mark that got a line, and none are drawn if
        // no line was. With lines hidden, all labels are drawn.
        first = m_ages.size();
        drawLines(painter, first);
    }
    if (m_labels_visible)
        drawLabels(painter, first);
    painter.restore();
}

void MarksWidget::renderToPicture()
{
    if (!isInfoOrLinesVisible())
        return;
    if (!m_for_printing || !m_picture) {
        qDebug() << "Bug in MarksWidget::renderToPicture()!";
        return;
    }
    QPainter painter(m_picture);
    renderUsingPainter(painter);
    painter.end();
    // Marks are cleared after each printed picture, so the next picture starts empty.
    clearAllData();
}
