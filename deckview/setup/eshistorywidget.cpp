/*
 * Keeps the depth history of one channel as three parallel lists in the current depth unit and
 * draws them as a time graph. The lists are rebuilt from a HistoryLogger when the logger is set
 * and whenever its whole history changes, then grow by one per new point and are trimmed at
 * MaxPoints. updateImage draws the curves on a 600-column pixmap that is stretched to the widget,
 * then draws the marks, the depth scale lines and the time axis on top, and shows the result in a
 * label. Zoom and move change the span and offset in hours, which set both how the curves are
 * sampled and the marks' time window. initializeChannelNumber must run before marks are created;
 * until then initializeMarks only logs.
 */
#include "eshistorywidget.h"

#include "plotlegendwidget.h"

#include "binding/enumpropertyinfo.h"
#include "binding/esdatainfoclass.h"
#include "echogram/depthmarks.h"
#include "echogram/markswidget.h"
#include "logging/basichistorypoint.h"
#include "logging/historylogger.h"
#include "screens/customlayout.h"
#include "settings/applicationdatetime.h"
#include "settings/esdataclass.h"
#include "settings/eshistorysetup.h"
#include "settings/eslocalsetup.h"
#include "settings/esotherlocalsettings.h"
#include "settings/essetup.h"
#include "settings/unitconverter.h"
#include "system/systeminformation.h"
#include "widgets/themecolorsingleton.h"

#include <QDebug>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

constexpr int SecondsPerHour = 3600;
constexpr int MarksCanvasSeconds = 86400;
constexpr int MaxMarks = 200;
// Values of the history setup's recording setting, compared with getRecording and the
// RecordingChanged value.
constexpr int RecordingOn = 0;
constexpr int RecordingOff = 1;
const QSize MarksCanvasSize(508, 380);

const QColor TransducerColor(100, 50, 0);
const QColor KeelColor(0, 100, 50);
const QColor SurfaceColor(100, 100, 0);
const QColor CurveBackground(90, 90, 255);

// Looks up a setup property's info and casts it; the result is null when the property is missing
// or is not an enum, so every caller checks it.
EnumPropertyInfo* enumInfo(const char* prefix, const char* property, const char* object)
{
    return qobject_cast<EnumPropertyInfo*>(ESDataInfoClass::instance()->getSetupPropertyInfo(
        QLatin1String(prefix), QLatin1String(property), QLatin1String(object)));
}

EnumPropertyInfo* rangeInfo()
{
    return enumInfo("ls", "HistoryRange", "OtherLocalSettings");
}

EnumPropertyInfo* unitInfo()
{
    return enumInfo("es", "ScalesDepth", "OptionsSetup");
}

ESOtherLocalSettings* otherLocalSettings()
{
    return ESDataClass::instance()->getESLocalSetup()->getOtherLocalSettings();
}

ESHistorySetup* historySetup()
{
    return ESDataClass::instance()->getESSetup()->getHistorySetup();
}

// The number a range text starts with; 0 when there is none.
double leadingNumber(const QString& text)
{
    // Examples: "500 m" gives 500, " 12.5 ft" gives 12.5, and "m" gives 0.
    static const QRegularExpression number(QStringLiteral("^\\s*(\\d+(\\.\\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

// Invalid depths are the most negative float (infinite once converted):
// they become no pixel at all instead of an undefined conversion.
int pixel(double value)
{
    if (!std::isfinite(value))
        return 0;
    // Bounding keeps the int conversion defined for huge finite values: 3e9 becomes 1000000.
    return int(qBound(-1.0e6, value, 1.0e6));
}

// Converts only between the unit texts m, ft and fm; the same unit or any other text returns the
// value unchanged.
float convertDepth(float value, const QString& from, const QString& to)
{
    const QString m = QStringLiteral("m");
    const QString ft = QStringLiteral("ft");
    const QString fm = QStringLiteral("fm");
    if (from == m && to == ft)
        return UnitConverter::mToFt(value);
    if (from == m && to == fm)
        return UnitConverter::mToFtm(value);
    if (from == ft && to == m)
        return UnitConverter::ftToM(value);
    if (from == ft && to == fm)
        return UnitConverter::ftToFtm(value);
    if (from == fm && to == m)
        return UnitConverter::ftmToM(value);
    if (from == fm && to == ft)
        return UnitConverter::ftmToFt(value);
    return value;
}

// Each value passes through float, so repeated unit changes can lose double precision.
void convertList(QList<double>& values, const QString& from, const QString& to)
{
    for (double& value : values)
        value = convertDepth(float(value), from, to);
}

// From a 12-hour span up, labels are bare hour numbers; below it the suffix is added, so hour 7
// with span 6 and ":00" gives "7:00".
QString tickLabel(int number, int span, const char* minutes)
{
    if (span >= 12)
        return QString::number(number);
    return QString::number(number) + QLatin1String(minutes);
}

} // namespace

ESHistoryWidget::ESHistoryWidget(QWidget* parent)
    : QWidget(parent)
{
    // The label covers the widget from its top-left corner and shows the finished pixmap; the
    // widget paints nothing itself.
    m_display_label = new QLabel;
    m_display_label->setParent(this);
    m_display_label->setAccessibleDescription(QLatin1String(CustomLayout::ExcludeDescription));
    m_display_label->setBaseSize(baseSize());
    m_display_label->move(0, 0);
    m_display_label->show();

    m_theme_color = CustomColorDefinitions::getCustomColorFromEnum(0);
    connect(ThemeColorSingleton::instance(), &ThemeColorSingleton::colorChanged, this,
            &ESHistoryWidget::themeColorChanged);

    EnumPropertyInfo* unit = unitInfo();
    EnumPropertyInfo* range = rangeInfo();
    if (unit)
        m_unit = unit->getCurrentEnumInCurrentUnit();

    m_depth_marks = new DepthMarks(this, this);
    // Without range info the default range of 500 stays.
    if (range)
        m_depth_range = leadingNumber(range->getCurrentEnumInCurrentUnit());
    m_depth_marks->setDepth_range(m_depth_range);
    m_depth_marks->setVisible(true);
    m_depth_marks->resizeDepthMarks();

    m_image_width = CurveImageWidth;
    if (range)
        connect(range, &PropertyInfo::valueChanged, this, &ESHistoryWidget::changeRange);
    if (unit)
        connect(unit, &PropertyInfo::valueChanged, this, &ESHistoryWidget::changeUnit);

    // Starts fully zoomed out at the newest data, so no move is possible (the maximum offset is
    // 0).
    m_span = m_max_span;
    m_offset = 0.0f;
    m_max_offset = m_max_span - m_span;

    m_legend = new PlotLegendWidget(this);
    m_legend->setObjectName(QStringLiteral("history_plot_legend"));
    m_legend->addItem(QStringLiteral("Depth Blw Transducer"), TransducerColor);
    m_legend->addItem(QStringLiteral("Depth Blw Keel"), KeelColor);
    m_legend->addItem(QStringLiteral("Depth Blw Surface"), SurfaceColor);
    m_legend->setGeometry(10, 10, 200, 100);
    m_legend->setBaseSize(200, 100);
    m_legend->setFontSize(15);
    m_legend->show();
    m_legend->raise();

    // Marks the channel as unset so that the first call to initializeChannelNumber takes effect.
    m_channel = NotInitialized;
}

void ESHistoryWidget::initializeChannelNumber(int channel)
{
    // Only the first call has any effect; later calls with another channel are ignored.
    if (m_channel != NotInitialized)
        return;
    m_channel = channel;
    // On that system the marks widget is created with -1 instead of the channel.
    const int marks_channel = SystemInformation::instance().isTka100() ? -1 : channel;
    m_marks = new MarksWidget(marks_channel, MarksCanvasSeconds, MarksCanvasSize, MaxMarks, this);
    m_marks->setUseUtcTime(true);
    m_marks->setSize(size());

    ESOtherLocalSettings* other = otherLocalSettings();
    // A changed mark setting is applied to the marks widget and the graph redrawn at once, even
    // when hidden, where updateImage just returns.
    connect(other, &ESOtherLocalSettings::ShowMarksOnHistoryScreenChanged, this, [this](int value) {
        m_marks->changeMarkVisibility(value);
        updateImage();
    });
    connect(other, &ESOtherLocalSettings::MarkTypeToShowOnHistoryScreenChanged, this, [this](int value) {
        m_marks->changeShownMarkType(value);
        updateImage();
    });
    // Only switching recording off is handled here; receiving starts again only through
    // initializeMarks.
    connect(historySetup(), &ESHistorySetup::RecordingChanged, this, [this](int value) {
        if (value == RecordingOff)
            m_marks->startStopReceivingMarks(false);
    });
}

void ESHistoryWidget::setHistoryLogger(HistoryLogger* logger)
{
    m_logger = logger;
    // New points are connected before the initial load, and a complete history change reloads
    // everything through initializeData.
    connect(logger, &HistoryLogger::newHistoryPointSig, this, &ESHistoryWidget::addDataPoint);
    initializeData();
    connect(logger, &HistoryLogger::completeHistoryChanged, this, &ESHistoryWidget::initializeData);
}

void ESHistoryWidget::initializeData()
{
    m_transducer_depths.clear();
    m_transducer_to_keel.clear();
    m_surface_to_keel.clear();
    if (m_logger) {
        const QList<BasicHistoryPoint> points = m_logger->getHistoryPointsList();
        m_transducer_depths.reserve(points.size());
        m_transducer_to_keel.reserve(points.size());
        m_surface_to_keel.reserve(points.size());
        for (const BasicHistoryPoint& point : points) {
            // Points carrying mark text are left out of the curves, while initializeMarks still
            // passes the full list to the marks widget.
            if (point.mark.text.isEmpty())
                appendPoint(point);
        }
        if (!m_transducer_depths.isEmpty())
            m_newest_time = m_logger->getLastHistoryPointWithoutMark().dateTime;
    }
    initializeMarks();
    if (isVisible())
        updateImage();
}

void ESHistoryWidget::appendPoint(const BasicHistoryPoint& point)
{
    // The keel and surface lists keep offsets, not depths: transducer 10, keel 8 and surface 12
    // are stored as 10, 2 and 4, and drawCurves draws the keel at 10 - 2 = 8 and the surface at 8
    // + 4 = 12.
    const float transducer = point.depth.belowTransducer;
    const float keel = point.depth.belowKeel;
    const float surface = point.depth.belowSurface;
    m_transducer_depths.append(toUnit(transducer));
    m_transducer_to_keel.append(toUnit(transducer - keel));
    m_surface_to_keel.append(toUnit(surface - keel));
}

double ESHistoryWidget::toUnit(float metres) const
{
    return convertDepth(metres, QStringLiteral("m"), m_unit);
}

void ESHistoryWidget::initializeMarks()
{
    if (m_channel == NotInitialized || !m_marks) {
        qDebug() << "Mark widget not initialized!";
        return;
    }
    QDateTime reference;
    QList<BasicHistoryPoint> points;
    // The marks' reference time is the drawing time of the last point, mark or not; with no
    // history it falls back to the current UTC time.
    if (m_logger && m_logger->getHistorySize() > 0) {
        reference = m_logger->getLastHistoryPoint().drawingDateTime;
        points = m_logger->getHistoryPointsList();
    }
    if (!reference.isValid())
        reference = ApplicationDateTime::currentDateTimeUtc();
    m_marks->initializeData(reference, points);
    if (historySetup()->getRecording() == RecordingOn)
        m_marks->startStopReceivingMarks(true);
}

void ESHistoryWidget::addDataPoint(BasicHistoryPoint point)
{
    m_newest_time = point.dateTime;
    // The curve code assumes 360 points per hour, so MaxPoints of 8640 holds 24 hours; the three
    // lists are trimmed together to keep their indexes aligned.
    if (m_transducer_depths.size() >= MaxPoints) {
        m_transducer_depths.removeFirst();
        m_transducer_to_keel.removeFirst();
        m_surface_to_keel.removeFirst();
    }
    appendPoint(point);
    if (isVisible())
        updateImage();
}

void ESHistoryWidget::changeUnit(QString unit)
{
    // Stored values are converted in place from the old unit to the new one, so later points and
    // earlier ones agree.
    convertList(m_transducer_depths, m_unit, unit);
    convertList(m_transducer_to_keel, m_unit, unit);
    convertList(m_surface_to_keel, m_unit, unit);
    m_unit = unit;
    if (isVisible())
        updateImage();
}

void ESHistoryWidget::changeRange(QString range)
{
    const double value = leadingNumber(range);
    // A range that is no number would put every depth at infinity.
    if (value <= 0.0)
        return;
    m_depth_range = value;
    // The depth scale lines follow the new range, and the curves are rescaled by it in
    // updateImage.
    m_depth_marks->setDepth_range(m_depth_range);
    updateImage();
}

void ESHistoryWidget::themeColorChanged(enum_ColorPalette color_enum)
{
    m_theme_color = CustomColorDefinitions::getCustomColorFromEnum(color_enum);
    m_depth_marks->setThemeColor(m_theme_color);
}

void ESHistoryWidget::zoomIn()
{
    if (!isZoomInAvailable())
        return;
    // Halving with a floor of one hour: 24, 12, 6, 3, then 1 because int(1.5) is 1.
    m_span = qMax(m_min_span, int(m_span * 0.5));
    m_max_offset = m_max_span - m_span;
    // Keeps the window inside the history: at offset 20, zooming to 12 hours gives a maximum
    // offset of 12, so the offset becomes 12.
    m_offset = qMin(m_offset, float(m_max_offset));
    updateImage();
}

void ESHistoryWidget::zoomOut()
{
    if (!isZoomOutAvailable())
        return;
    // Doubling from 1 gives 2, 4, 8, 16, then 24 once the 32 is capped.
    m_span = int(m_span * 2);
    if (m_span > m_max_span) {
        m_span = m_max_span;
        m_max_offset = 0;
    } else {
        m_max_offset = m_max_span - m_span;
    }
    m_offset = qMin(m_offset, float(m_max_offset));
    updateImage();
}

void ESHistoryWidget::moveLeft()
{
    if (!isMoveLeftAvailable())
        return;
    // Steps back in time by one window, capped: with span 6 and a maximum offset of 18, the offset
    // goes 0, 6, 12, 18.
    m_offset = qMin(m_offset + float(m_span), float(m_max_offset));
    updateImage();
}

void ESHistoryWidget::moveRight()
{
    if (!isMoveRightAvailable())
        return;
    // Steps toward the newest data by one window, stopping at 0.
    m_offset = qMax(m_offset - float(m_span), 0.0f);
    updateImage();
}

QList<ESHistoryWidget::Segment> ESHistoryWidget::transducerSegments(int height) const
{
    QList<Segment> segments;
    // Pixels per depth unit: a 250 depth with range 500 on a 380-high image lands at y 190.
    const double scale = height / m_depth_range;
    // Index of the newest point in the window; the offset in hours is turned into points, and an
    // empty list or an offset beyond the data gives an index below 1, so nothing is drawn.
    double f = (m_transducer_depths.size() - 1) - int(m_offset * PointsPerHour);
    int i = int(f);
    // Points consumed per image column: 24 hours gives 14.4, so points are skipped; 1 hour gives
    // 0.6, so a point spans several columns.
    const double step = m_span * PointsPerHour / double(m_image_width);
    bool has_previous = false;
    int previous_y = 0;
    // Walks from the right edge to the left, stopping at column 1 or before index 0, so the oldest
    // point is never read.
    for (int x = m_image_width; x > 0 && i > 0; --x) {
        const int y = pixel(scale * m_transducer_depths.at(i));
        // A segment joins this column's point to the one just right of it; a y of 0 or less on
        // either end, including invalid depths, leaves a gap.
        if (has_previous && y > 0 && previous_y > 0)
            segments.append({QLine(x, y, x + 1, previous_y), i});
        has_previous = true;
        previous_y = y;
        f -= step;
        i = int(f);
    }
    return segments;
}

void ESHistoryWidget::drawCurves(QPainter& painter, int height) const
{
    const double scale = height / m_depth_range;
    const QList<Segment> segments = transducerSegments(height);
    QVector<QLine> lines;
    lines.reserve(segments.size());
    for (const Segment& segment : segments)
        lines.append(segment.line);
    auto pen = [](const QColor& color) {
        QPen p(color, 3, Qt::SolidLine);
        p.setCosmetic(true);
        return p;
    };
    painter.setPen(pen(TransducerColor));
    painter.drawLines(lines);
    for (int n = 0; n < segments.size(); ++n)
        lines[n].translate(0, -pixel(scale * m_transducer_to_keel.at(segments.at(n).point)));
    painter.setPen(pen(KeelColor));
    painter.drawLines(lines);
    // The surface curve is then shifted down from the keel position by the surface offset.
    for (int n = 0; n < segments.size(); ++n)
        lines[n].translate(0, pixel(scale * m_surface_to_keel.at(segments.at(n).point)));
    painter.setPen(pen(SurfaceColor));
    painter.drawLines(lines);
}

void ESHistoryWidget::updateImage()
{
    // Hidden widgets skip the work; showEvent draws again when the widget appears.
    if (!isVisible())
        return;
    const int width = this->width();
    const int height = this->height();
    // The curves are drawn 600 columns wide at the widget's height and stretched only horizontally
    // below; qMax keeps the pixmaps non-empty when the size is 0.
    QPixmap curves(m_image_width, qMax(1, height));
    curves.fill(CurveBackground);
    {
        QPainter painter(&curves);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        drawCurves(painter, height);
    }
    m_image = QPixmap(qMax(1, width), qMax(1, height));
    QPainter painter(&m_image);
    painter.drawPixmap(QRect(0, 0, width, height), curves);
    if (m_marks) {
        // The marks get the same window in seconds: span 6 and offset 6 give 21600 and 21600.
        m_marks->setTimeScaleAndOffsetInSeconds(m_span * SecondsPerHour, int(m_offset * SecondsPerHour));
        m_marks->renderUsingPainter(painter);
    }
    // Drawn after the curves and the marks so that the scale lines and the time axis stay on top.
    m_depth_marks->drawMarkLines(&painter);
    drawTimeAxis(painter, width, height);
    painter.end();

    m_display_label->setBaseSize(baseSize());
    m_display_label->resize(size());
    m_display_label->setPixmap(m_image);
    m_display_label->show();
}

QDateTime ESHistoryWidget::newestOrLastPlainTime() const
{
    // With no plain point loaded yet, falls back to the logger; an invalid result means there is
    // no time to show.
    if (m_newest_time.isValid())
        return m_newest_time;
    if (m_logger && m_logger->getHistorySize() > 0)
        return m_logger->getLastHistoryPointWithoutMark().dateTime;
    return QDateTime();
}

bool ESHistoryWidget::isHoursAgoMode() const
{
    // With a reboot mark in the history, or no valid time, the axis counts hours back instead of
    // showing clock times.
    if (m_logger && m_logger->containsRebootMark())
        return true;
    return !newestOrLastPlainTime().isValid();
}

QTime ESHistoryWidget::clockReference(const QDateTime& newest, float offsetHours)
{
    // The newest UTC time of day moved back by the offset: 14:20 with an offset of 1.5 hours gives
    // 12:50, and QTime wraps past midnight.
    return newest.toUTC().time().addSecs(-int(offsetHours * SecondsPerHour));
}

QList<ESHistoryWidget::TimeTick> ESHistoryWidget::timeTicks(int width, int height) const
{
    const bool hours_ago = isHoursAgoMode();
    // In the hours-ago mode the offset itself becomes the reference: an offset of 6 gives 06:00,
    // so the right edge reads 6.
    const QTime reference = hours_ago ? QTime(0, 0).addSecs(int(m_offset * SecondsPerHour))
                                      : clockReference(newestOrLastPlainTime(), m_offset);
    return timeTicks(width, height, m_span, hours_ago, reference, CustomLayout::scale());
}

QList<ESHistoryWidget::TimeTick> ESHistoryWidget::timeTicks(int width, int height, int span, bool hoursAgo,
                                                             const QTime& reference, double a)
{
    QList<TimeTick> ticks;
    // In clock mode the minutes past the hour shift every tick left from the edge.
    const int minutes = hoursAgo ? 0 : reference.minute();
    const int label_width = int(70 * a);
    const int label_height = int(20 * a);
    const int label_top = int(height - 25 * a);
    for (int k = 0; k < span; ++k) {
        const int h = hoursAgo ? span - 1 - k : k;
        // Clock example with width 600, span 6 and reference 14:20: k 0 gives x 566 labelled 14, k
        // 1 gives 466 labelled 13, down to k 5 at 66 labelled 9, so k 0 is the rightmost tick. In
        // the hours-ago mode k 0 is the leftmost.
        const int x = int(width - width * (h + minutes / 60.0) / span);
        int left = int(x - 35 * a);
        // The tick with the last k gets its label moved further left than the usual 35 scaled
        // pixels: 50 up to a 10-hour span, 40 above it.
        if (k == span - 1)
            left = span <= 10 ? int(x - 50 * a) : int(x - 40 * a);
        int number = hoursAgo ? reference.hour() + span - 1 - k : reference.hour() - k;
        // Clock hours below 0 wrap around: reference hour 2 with k 3 gives 23.
        if (number < 0)
            number += 24;
        ticks.append({x, QRect(left, label_top, label_width, label_height), tickLabel(number, span, ":00")});
    }
    if (span == 1 && !ticks.isEmpty()) {
        // The half hour inside the window: before the hour tick when that
        // sits in the right half, after it otherwise.
        const int hour_x = ticks.first().x;
        // In the hours-ago mode the single tick sits at the right edge, so the half hour lands at
        // the middle with the reference hour.
        int x = hour_x / 2;
        int number = reference.hour();
        if (!hoursAgo) {
            const bool before = hour_x - width / 2 >= 0;
            // Width 600 at 14:20 puts the hour tick at 400, so the half hour goes 300 to its left
            // at 100 as "13:30"; at 14:45 the tick is at 150 and "14:30" goes to 450.
            x = before ? hour_x - width / 2 : hour_x + width / 2;
            number = before ? (reference.hour() + 23) % 24 : reference.hour();
        }
        ticks.append({x, QRect(int(x - 35 * a), label_top, label_width, label_height), tickLabel(number, 1, ":30")});
        // Sorting restores left-to-right order after the half-hour tick is added.
        std::sort(ticks.begin(), ticks.end(), [](const TimeTick& l, const TimeTick& r) { return l.x < r.x; });
    }
    return ticks;
}

void ESHistoryWidget::drawTimeAxis(QPainter& painter, int width, int height) const
{
    const double a = CustomLayout::scale();
    painter.save();
    painter.setPen(QPen(m_theme_color, 2, Qt::SolidLine));
    QFont font = painter.font();
    font.setPixelSize(qMax(1, int(13 * a)));
    painter.setFont(font);
    for (const TimeTick& tick : timeTicks(width, height)) {
        // Each tick is a short mark, six scaled pixels tall, rising from the bottom edge.
        painter.drawLine(tick.x, int(height - 6 * a), tick.x, height);
        painter.drawText(tick.labelRect, Qt::AlignCenter, tick.label);
    }
    painter.restore();
}

void ESHistoryWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    updateImage();
}

void ESHistoryWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_depth_marks->resizeDepthMarks();
    if (m_marks)
        m_marks->setSize(size());
    updateImage();
}

void ESHistoryWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Any click on the graph shows or hides the legend.
    m_legend->setVisible(!m_legend->isVisible());
    event->accept();
}
