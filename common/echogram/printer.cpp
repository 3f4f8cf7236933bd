/*
 * Collects the pictures and event marks of one printable echogram pair and renders them into two
 * PDF files when the worker is destroyed. appendImage and appendMark run under the shared page
 * mutex. appendImage also keeps a page model, with a used height and one gap and one vertical
 * scale per picture, which getAvailablePageSpace exposes to the caller. The destructor draws the
 * echogram file through the member printer, rotated so pictures run along the page height. It then
 * draws the marks table through a second printer, clears the data and reports both outcomes with
 * filesWritten.
 */
#include "echogram/printer.h"

#include "echogram/depthmarks.h"
#include "echogram/markseverity.h"
#include "settings/applicationdatetime.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QLocale>
#include <QPainter>
#include <QThread>

namespace {
// Weight passed to QFont::setWeight by fontOf for bold text.
const int kBold = 75;

void setPaintHints(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

// Starts from the painter's current font so its family is kept; the size is set in pixels so text
// follows the page's pixel units rather than points.
QFont fontOf(const QPainter& painter, int pixels, bool bold)
{
    QFont font = painter.font();
    font.setPixelSize(pixels);
    font.setWeight(bold ? kBold : QFont::Normal);
    return font;
}

// Pen for the block edge lines and the time axes: black, 2 px wide, square caps.
QPen blackPen()
{
    return QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// Printable area in device pixels at the printer's own resolution; page height, column widths and
// page-break checks all derive from it.
QRect paintRect(const QPrinter& printer)
{
    return printer.pageLayout().paintRectPixels(printer.resolution());
}
} // namespace

// ScreenResolution gives the PDF the screen's pixel density, so the page sizes used here are in
// screen pixels.
Printer::Printer(int channel, QString echogram_path, QString marks_path, int top_reserve, int bar_width,
                 std::mutex* page_mutex, QObject* parent)
    : QObject(parent), m_channel(channel), m_echogram_path(std::move(echogram_path)),
      m_marks_path(std::move(marks_path)), m_printer(QPrinter::ScreenResolution), m_page_mutex(page_mutex),
      m_top_reserve(top_reserve), m_bar_width(bar_width), m_depth_marks(new DepthMarks(nullptr, this))
{
    // Only the echogram file goes through the member printer; the marks file gets its own printer
    // in printMarkDataToFile.
    m_printer.setOutputFormat(QPrinter::PdfFormat);
    m_printer.setOutputFileName(m_echogram_path);
    // Cached once. The page is drawn rotated, so this height is the length along which picture
    // widths are laid out, and the length against which appendImage closes a page.
    m_page_height = paintRect(m_printer).height();
}

// Both files are attempted even if the first fails, and the data is cleared only after both are
// drawn. Each path is then reported with its own result.
Printer::~Printer()
{
    const bool echogram_written = printAllImagesToFile();
    const bool marks_written = printMarkDataToFile();
    clearData();
    emit filesWritten(m_echogram_path, echogram_written, m_marks_path, marks_written);
    // A worker left on the main thread (tests) must not stop the main loop.
    if (thread() != QCoreApplication::instance()->thread())
        thread()->quit();
}

// Space left on the current page after keeping two gaps free: height 1000, used 400 and gap 60
// give 480.
int Printer::getAvailablePageSpace() const
{
    return m_page_height - m_used_height - 2 * m_gap;
}

// Empties all per-picture lists together so their indices stay aligned, and marks the page blank;
// the cached page height is kept.
void Printer::clearData()
{
    m_images.clear();
    m_scales.clear();
    m_gaps.clear();
    m_marks.clear();
    m_used_height = 0;
}

// Each call adds one entry to m_images, m_gaps and m_scales, so index i describes the same picture
// in all three. When a picture with a different range follows another on a non-blank page, the
// outcome depends on its kind. A continuation with a nonzero range squeezes the previous picture
// vertically: previous range 100 and new range 200 give it scale 0.5. Any other change puts a gap
// after the previous picture and counts that gap as used.
void Printer::appendImage(ImageData image_data)
{
    const std::lock_guard<std::mutex> locker(*m_page_mutex);
    if (!isPageBlank() && !m_images.isEmpty() && image_data.range != m_images.last().range) {
        if (image_data.continuation && image_data.range != 0) {
            m_scales.last() = float(m_images.last().range) / float(image_data.range);
        } else {
            m_gaps.last() = m_gap;
            m_used_height += m_gap;
        }
    }
    // Pictures lie side by side along the page length, so a picture's width is the space it uses.
    m_used_height += image_data.echogram.boundingRect().width();
    m_images.append(image_data);
    m_gaps.append(0);
    m_scales.append(1.0f);
    // Closes the page once the top reserve and one gap no longer fit: height 1000, reserve 100 and
    // gap 60 close it at 840 used. This picture then gets a trailing gap and the model restarts
    // blank.
    if (m_used_height >= m_page_height - m_top_reserve - m_gap) {
        m_gaps.last() = m_gap;
        m_used_height = 0; // the page is closed
    }
}

void Printer::appendMark(MarkData mark_data)
{
    const std::lock_guard<std::mutex> locker(*m_page_mutex);
    m_marks.append(mark_data);
}

// A file counts as written only when it exists with at least one byte, so an empty PDF is reported
// as false.
bool Printer::fileWritten(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.size() > 0;
}

// Puts the left edge of the picture's bounding rect at position and applies the vertical scale set
// by appendImage; save and restore keep the transform from building up across pictures.
void Printer::drawImage(QPainter& painter, int index, int position)
{
    const ImageData& image = m_images.at(index);
    const int x0 = image.echogram.boundingRect().left();
    painter.save();
    painter.translate(position - x0, 0);
    painter.scale(1.0, m_scales.at(index));
    painter.drawPicture(0, 0, image.echogram);
    painter.restore();
}

// Lays pictures one after another and starts a new page when a picture and its gap would pass the
// page height. Consecutive pictures with no gap and the same unit form a block, which shares one
// time axis, one set of depth lines and one edge line. Bar and mark pictures are drawn over each
// echogram at the same offset, but without its vertical scale.
bool Printer::printAllImagesToFile()
{
    QPainter painter;
    if (!painter.begin(&m_printer)) {
        qWarning() << "Echogram PDF cannot be written:" << m_echogram_path;
        return false;
    }
    setPaintHints(painter);
    const QRect page = paintRect(m_printer);
    const int left_margin = m_printer.pageLayout().marginsPixels(m_printer.resolution()).left();
    // After moving to the right edge and turning 90 degrees, x runs down the page and y runs
    // leftwards from that edge, so positions along x are measured against the page height.
    painter.translate(m_printer.width() - left_margin, 0);
    painter.rotate(90);

    int position = 0;
    int block_position = 0;
    bool block_first = true;
    QDateTime block_start;
    QPoint baseline;
    for (int i = 0; i < m_images.size(); ++i) {
        const ImageData& image = m_images.at(i);
        const QRect bounds = image.echogram.boundingRect();
        const int w = bounds.width();
        // Fixed band height of the drawing: the time axis goes 6 px below it and the page info 76
        // px below.
        const int h = 500;
        const int gap = m_gaps.at(i);
        // A page break also restarts the block, so a block never spans two pages.
        if (position + w + gap > page.height()) {
            m_printer.newPage();
            position = 0;
            block_position = 0;
            block_first = true;
        }
        drawImage(painter, i, position);
        // The first picture of each block gets a vertical edge line just before it.
        if (block_first) {
            painter.setPen(blackPen());
            painter.drawLine(position - 2, 2, position - 2, h);
            block_first = false;
        }
        // An invalid start means a new time block begins here: its first time and the start of its
        // axis are remembered.
        if (!block_start.isValid()) {
            block_start = image.times.first;
            baseline = QPoint(position, h + 6);
        }
        // Page info is drawn only at the top of a page, labelled with the start time of the block
        // that opens it.
        if (position == 0)
            drawPageInfo(painter, block_start, image.runtime, image.settings, QPoint(0, h + 76));
        const bool last = i == m_images.size() - 1;
        // The block ends here at a gap, at the last picture, or before a change of unit. The
        // last-picture test comes first, so i + 1 is never read past the end.
        if (gap != 0 || last || m_images.at(i + 1).unit != image.unit) {
            drawTimeMarks(painter, block_start, image.times.second, baseline, QPoint(position + w, h + 6));
            block_start = QDateTime();
            // Depth lines span from the block start to this picture's end plus 3 px, at this
            // picture's range and unit.
            m_depth_marks->setParentRect(QRect(QPoint(0, 0), page.size()));
            m_depth_marks->drawLinesAndLabelsForPrinting(&painter, image.range, block_position,
                                                         position + w - block_position + 3, h, m_font_size,
                                                         image.unit);
            block_position = position + w + gap;
            block_first = true;
        }
        painter.save();
        painter.translate(position - bounds.left(), 0);
        painter.drawPicture(0, 0, image.bar);
        painter.drawPicture(0, 0, image.marks);
        painter.restore();
        position += w + gap;
    }
    painter.end();
    // Success is judged from the file on disk, not from the painter.
    return fileWritten(m_echogram_path);
}

// Draws a column of names and, 5 px to its right, a column of values, line by line, each measured
// in a 500 x 500 box. Returns the sum of both widths, which callers add to place the next column,
// and the sum of both heights.
QSize Printer::drawNameValuePair(QPainter& painter, const QString& names, const QString& values, QPoint point)
{
    const QRect names_box = painter.boundingRect(QRect(point, QSize(500, 500)), Qt::AlignLeft, names);
    painter.drawText(names_box, Qt::AlignLeft, names);
    const QRect values_box =
        painter.boundingRect(QRect(QPoint(point.x() + names_box.width() + 5, point.y()), QSize(500, 500)),
                             Qt::AlignLeft, values);
    painter.drawText(values_box, Qt::AlignLeft, values);
    return QSize(names_box.width() + values_box.width(), names_box.height() + values_box.height());
}

// The English locale keeps the month abbreviation independent of the system language. Date and
// time each show N/A when the application reports that part invalid.
int Printer::drawDateTimeInfo(QPainter& painter, const QDateTime& time, QPoint point)
{
    const QLocale english(QLocale::English);
    const QString date = ApplicationDateTime::isJbUtcDateValid()
                             ? english.toString(time, QStringLiteral("dd MMM yyyy"))
                             : QStringLiteral("N/A");
    const QString clock = ApplicationDateTime::isUtcJbTimeValid() ? time.toString(QStringLiteral("hh:mm:ss"))
                                                                  : QStringLiteral("N/A");
    return drawNameValuePair(painter, QStringLiteral("Date:\nTime:"), date + QLatin1Char('\n') + clock +
                                                                          QStringLiteral(" (UTC)"),
                             point)
        .width();
}

// The value lines pair with the name lines by order, so both must keep the same order and count.
int Printer::drawPosAndOrientationInfo(QPainter& painter, const RuntimeData& runtime, QPoint point)
{
    const QStringList values = {runtime.latitude, runtime.longitude, runtime.heading, runtime.rateOfTurn};
    return drawNameValuePair(painter, QStringLiteral("Latitude:\nLongitude:\nHeading:\nROT:"),
                             values.join(QLatin1Char('\n')), point)
        .width();
}

int Printer::drawSpeedInfo(QPainter& painter, const RuntimeData& runtime, QPoint point)
{
    const QStringList values = {runtime.sogGps, runtime.sogLog, runtime.stwLog};
    return drawNameValuePair(painter, QStringLiteral("SOG GPS:\nSOG LOG:\nSTW LOG:"), values.join(QLatin1Char('\n')),
                             point)
        .width();
}

int Printer::drawSettingsInfo(QPainter& painter, const SettingsData& settings, QPoint point)
{
    const QStringList values = {settings.transducerType, settings.frequency, settings.power, settings.gain,
                                settings.tvg};
    return drawNameValuePair(painter, QStringLiteral("Transducer:\nFrequency:\nPower:\nGain:\nTVG:"),
                             values.join(QLatin1Char('\n')), point)
        .width();
}

// Draws a bold title at 1.2 times the font size, then one row of four name/value groups below it,
// each group starting 3 font sizes after the previous one. With size 17 the title is 20 px and the
// step is 51 px.
void Printer::drawPageInfo(QPainter& painter, const QDateTime& time, const RuntimeData& runtime,
                           const SettingsData& settings, QPoint point)
{
    painter.save();
    painter.setPen(Qt::black);
    painter.setFont(fontOf(painter, int(m_font_size * 1.2), true));
    const QSize title = drawNameValuePair(painter, m_title, QString(), point);
    painter.setFont(fontOf(painter, m_font_size, false));
    QPoint at(point.x(), point.y() + m_font_size + title.height());
    const int step = 3 * m_font_size;
    at.rx() += drawDateTimeInfo(painter, time, at) + step;
    at.rx() += drawPosAndOrientationInfo(painter, runtime, at) + step;
    at.rx() += drawSpeedInfo(painter, runtime, at) + step;
    drawSettingsInfo(painter, settings, at);
    painter.restore();
}

// Draws the axis from p1 to p2 with end ticks, and one tick per whole minute inside the span,
// placed by elapsed seconds times pixels per second. Every fifth minute gets a longer tick and an
// hh:mm label. A start of 10:03:20 puts the first tick at 10:04:00; ticks stop once less than a
// second remains before end.
void Printer::drawTimeMarks(QPainter& painter, const QDateTime& start, const QDateTime& end, QPoint p1, QPoint p2)
{
    const qint64 span_ms = start.msecsTo(end);
    // Spans over two hours are not drawn at all, not even the axis.
    if (span_ms > 7200 * 1000)
        return;
    painter.save();
    painter.setPen(blackPen());
    painter.setFont(fontOf(painter, m_font_size, false));
    // Zero or negative spans get only the axis and its end ticks, which also keeps the divisor
    // nonzero.
    if (span_ms > 0) {
        const double scale = (p2.x() - p1.x()) / (span_ms / 1000.0);
        QDateTime tick = start.addSecs(-start.time().second()).addMSecs(-start.time().msec()).addSecs(60);
        for (; tick.msecsTo(end) > 1000; tick = tick.addSecs(60)) {
            const int x = p1.x() + int(start.msecsTo(tick) / 1000.0 * scale);
            const bool labelled = tick.time().minute() % 5 == 0;
            painter.drawLine(x, p1.y(), x, p1.y() + (labelled ? 8 : 5));
            if (labelled)
                painter.drawText(QRect(QPoint(x - 25, p1.y() + 13), QPoint(x + 24, p1.y() + 32)), Qt::AlignCenter,
                                 tick.toString(QStringLiteral("hh:mm")));
        }
    }
    painter.drawLine(p1, p2);
    painter.drawLine(p1, QPoint(p1.x(), p1.y() + 10));
    painter.drawLine(p2, QPoint(p2.x(), p2.y() + 10));
    painter.restore();
}

// Column starts at 0, 40 % and 70 % of the width, with widths of 40 %, 20 % and 30 %, must match
// column_x and column_w in printMarkDataToFile.
void Printer::drawMarksHeader(QPainter& painter, const QRect& page, int line_height)
{
    const int left = page.left();
    const int width = page.width();
    painter.setPen(Qt::black);
    painter.setFont(fontOf(painter, int(m_font_size * 1.2), true));
    painter.drawText(QRect(QPoint(left, 0), QPoint(page.right(), int(line_height * 1.2) - 1)),
                     Qt::AlignLeft | Qt::AlignVCenter, m_title);
    painter.setFont(fontOf(painter, m_font_size, true));
    const int top = line_height + 14;
    const int bottom = 2 * line_height + 13;
    painter.drawText(QRect(QPoint(left, top), QPoint(left + int(0.4 * width) - 1, bottom)), Qt::AlignLeft,
                     QStringLiteral("Date and Time"));
    painter.drawText(QRect(QPoint(int(left + 0.4 * width), top), QPoint(int(left + 0.4 * width) + int(0.2 * width) - 1, bottom)),
                     Qt::AlignLeft, QStringLiteral("Depth"));
    painter.drawText(QRect(QPoint(int(left + 0.7 * width), top), QPoint(int(left + 0.7 * width) + int(0.3 * width) - 1, bottom)),
                     Qt::AlignLeft, QStringLiteral("Message"));
}

// Writes the marks table to its own PDF: a header on each page, then one row per mark in date,
// depth and message columns. Each row is coloured by the mark's severity: red for alarms, orange
// for warnings, otherwise black.
bool Printer::printMarkDataToFile()
{
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_marks_path);
    QPainter painter;
    if (!painter.begin(&printer)) {
        qWarning() << "Marks PDF cannot be written:" << m_marks_path;
        return false;
    }
    setPaintHints(painter);
    const QRect page = paintRect(printer);
    const int left = page.left();
    const int width = page.width();
    const QList<int> column_x = {left, int(left + 0.4 * width), int(left + 0.7 * width)};
    const QList<int> column_w = {int(0.4 * width), int(0.2 * width), int(0.3 * width)};
    painter.setFont(fontOf(painter, m_font_size, false));
    // Line height is taken from text with both an ascender and a descender, so each row fits its
    // tallest glyphs.
    const int line_height =
        painter.boundingRect(QRect(page.topLeft(), QSize(width, 25)), Qt::AlignLeft, QStringLiteral("Jj")).height();
    int y = 0;
    // At least one pass is made, so a file with only the header is written when there are no
    // marks.
    const int rows = qMax(1, m_marks.size());
    for (int row = 0; row < rows; ++row) {
        if (y > page.height() - line_height) {
            printer.newPage();
            y = 0;
        }
        if (y == 0) {
            drawMarksHeader(painter, page, line_height);
            // The first row goes below the title and the column header line.
            y = int(line_height + 14 + line_height * 1.6);
            painter.setFont(fontOf(painter, m_font_size, false));
        }
        if (m_marks.isEmpty())
            break;
        const MarkData& mark = m_marks.at(row);
        QColor colour = Qt::black;
        const MarkSeverity::Level severity = MarkSeverity::of(mark.mark);
        if (severity == MarkSeverity::Alarm)
            colour = QColor(255, 0, 0);
        else if (severity == MarkSeverity::Warning)
            colour = QColor(255, 128, 0);
        painter.setPen(colour);
        const QStringList texts = {mark.dateTime, mark.depth, mark.mark};
        for (int c = 0; c < 3; ++c)
            painter.drawText(QRect(column_x.at(c), y, column_w.at(c), line_height), Qt::AlignLeft, texts.at(c));
        y += line_height + 7;
    }
    painter.end();
    return fileWritten(m_marks_path);
}
