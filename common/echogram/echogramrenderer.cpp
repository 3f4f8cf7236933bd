/*
 * Keeps the echogram canvas of one view up to date on the renderer thread and emits it, scaled to
 * the widget when a size is set. A full repaint starts from a blank canvas, walks the buffer's
 * columns newest to oldest and places each run right to left, adds the depth line and the marks,
 * then hands over to addVerticalLineToImage, which scrolls, paints the newest column and emits. A
 * new column on its own only scrolls the canvas. The atomic counters decide which queued request
 * does the work. Every stage checks checkRenderingStopCondition, so a newer repaint or a waiting
 * writer ends the pass and releases the buffer lock.
 */
#include "echogram/echogramrenderer.h"

#include "echogram/markswidget.h"
#include "settings/crossthreadcall.h"

#include <QPainter>
#include <QTransform>

#include <cmath>
#include <cstdlib>
#include <cstring>


namespace {
// Once a repaint has started more than this many times without finishing,
// checkRenderingStopCondition stops giving way and the pass runs to the end.
const int kMaxAttempts = 3;

// A buffer's bytes viewed in place (no copy) as an indexed image.
QImage indexedView(const unsigned char* data, int width, int height, const QVector<QRgb>& table)
{
    // The image does not own the bytes, so the buffer must stay locked while the image or any
    // shallow copy of it is in use; addVerticalLineToImage deep-copies its column for this reason.
    QImage image(data, width, height, width, QImage::Format_Indexed8);
    image.setColorTable(table);
    return image;
}
// Moves the picture left by e columns in place; the e rightmost columns keep
// old pixels, which the caller paints over. Cheaper than a copy of the canvas.
void scrollLeft(QImage& image, int e)
{
    // The canvas is RGB32, so this is 4; for example, width 600 and e 2 keep 598 * 4 = 2392 bytes
    // per row.
    const int bytes_per_pixel = image.depth() / 8;
    const int kept = (image.width() - e) * bytes_per_pixel;
    // When e is at least the width, nothing is kept and the image is left unchanged.
    if (kept <= 0)
        return;
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = image.scanLine(y);
        // memmove rather than memcpy, because source and destination overlap within the row.
        std::memmove(line, line + e * bytes_per_pixel, std::size_t(kept));
    }
}
} // namespace

EchogramRenderer::EchogramRenderer(MarksWidget* marks, QObject* parent) : QObject(parent), m_marks(marks)
{
    // Registered so these types can be carried by queued calls between the view thread and the
    // renderer thread.
    qRegisterMetaType<EchosounderDataBuffer*>("EchosounderDataBuffer *");
    qRegisterMetaType<QVector<QRgb>>("QVector<QRgb>");
}

void EchogramRenderer::setTimeScaleInMinutes(int minutes)
{
    m_time_scale = minutes;
    // MarksWidget positions marks in seconds, so 10 minutes becomes 600.
    if (m_marks)
        m_marks->setTimeScaleInSeconds(minutes * 60);
}

void EchogramRenderer::renderEntireImage(EchosounderDataBuffer* buffer, bool resetAttempts)
{
    // Counted before posting, so renderLastLine already sees the repaint as pending and stops
    // queuing columns.
    m_pending_repaints.ref();
    // With false, the count of abandoned passes is kept, so a chain of repaints started by columns
    // still reaches the limit.
    if (resetAttempts)
        m_attempts.storeRelease(0);
    CrossThreadCall::post(this, [this, buffer] { getImageFromInternalBuffer(buffer); });
}

void EchogramRenderer::renderLastLine(EchosounderDataBuffer* buffer)
{
    // Held while deciding, so the choice is ordered against getImageFromInternalBuffer taking a
    // request and setting m_busy.
    QMutexLocker locker(&m_mutex);
    if (m_pending_repaints.loadAcquire() > 0)
        return; // the pending repaint shows the new column
    // A repaint that is running or was abandoned leaves the canvas out of step with the buffer,
    // and only one column can be queued at a time. Either case therefore asks for a full repaint
    // instead of a scroll.
    if (m_busy.loadAcquire() || m_line_queued.loadAcquire()) {
        locker.unlock();
        renderEntireImage(buffer, false);
        return;
    }
    locker.unlock();
    // Cleared by addVerticalLineToImage as soon as it starts.
    m_line_queued.storeRelease(1);
    CrossThreadCall::post(this, [this, buffer] { addVerticalLineToImage(buffer, false); });
}

bool EchogramRenderer::checkRenderingStopCondition(EchosounderDataBuffer* buffer) const
{
    // Past the limit the pass never gives way, so a steady stream of data still ends in a full
    // picture.
    if (m_attempts.loadAcquire() > kMaxAttempts)
        return false;
    // True means stop: either a newer repaint is queued or a writer is blocked in addColumnData
    // waiting for the lock.
    return m_pending_repaints.loadAcquire() > 0 || buffer->isNewDataAvailable();
}

void EchogramRenderer::stopRendering(EchosounderDataBuffer* buffer)
{
    // Ends the segment walk before unlocking. Otherwise the buffer would keep dropping new
    // columns, and the next walk would resume midway.
    buffer->resetDataSegmentGetter();
    buffer->unlockBuffer();
}

QPen EchogramRenderer::depthPen() const
{
    return QPen(m_depth_line_colour, m_depth_line_width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

bool EchogramRenderer::joined(float y1, float y2) const
{
    // A missing depth is negative, so its row maps above m_pixel_offset and is never joined.
    return std::fabs(y1 - y2) < m_distance_limit && y1 > m_pixel_offset && y2 > m_pixel_offset;
}

void EchogramRenderer::drawSegmentImage(QPainter& painter, const QImage& image, int x, int count, float run_range)
{
    if (run_range <= 0.0f || m_depth_range <= 0.0f)
        return; // a slot never written has no range: it stays background
    const int h = image.height();
    // v is the number of sample rows that fit the displayed range. For example, with h 500,
    // displayed range 100 and run range 200, v is 250, so the top 250 rows are stretched over the
    // canvas height. With the ranges swapped, v is 1000, which is at least h, so the whole run is
    // drawn int(500 * 100 / 200) = 250 pixels tall.
    const int v = int(h * (m_depth_range / run_range));
    if (v < h)
        painter.drawImage(QRect(x, m_pixel_offset, count, m_height), image, QRect(0, 0, image.width(), v));
    else
        painter.drawImage(QRect(x, m_pixel_offset, count, int(h * run_range / m_depth_range)), image);
}

void EchogramRenderer::drawDepthLine(QPainter& painter, EchosounderDataBuffer* buffer)
{
    // Canvas column x shows the depth of index x: 1 is the oldest, W - 1 the
    // second newest and W (the newest) lies just right of the canvas. Index 0
    // is the newest too, so starting at 1 never joins the newest to the oldest.
    const float scale = m_height / m_depth_range;
    // The scale is pixels per depth unit: height 500 over range 100 gives 5, so depth 20 lands 100
    // pixels below the offset.
    QVector<QLineF> lines;
    float previous = m_pixel_offset + buffer->getDepthAtIndex(1) * scale;
    for (int i = 1; i < m_width; ++i) {
        const float next = m_pixel_offset + buffer->getDepthAtIndex(i + 1) * scale;
        const int y1 = int(previous);
        const int y2 = int(next);
        if (std::abs(y1 - y2) < m_distance_limit && y1 > m_pixel_offset && y2 > m_pixel_offset)
            lines.append(QLineF(i, y1, i + 1, y2));
        previous = next;
    }
    painter.setPen(depthPen());
    painter.drawLines(lines);
}

void EchogramRenderer::getImageFromInternalBuffer(EchosounderDataBuffer* data_buffer)
{
    {
        QMutexLocker locker(&m_mutex);
        // Each posted repaint decrements the count, and only the one that takes it from 1 to 0
        // goes on, so a burst of requests becomes a single pass.
        const int before = m_pending_repaints.fetchAndAddOrdered(-1);
        if (before != 1 || !data_buffer)
            return; // a later request does the work
        // Counts this pass toward kMaxAttempts; the count is reset only when a pass finishes and
        // emits.
        m_attempts.ref();
        m_busy.storeRelease(1);
    }
    if (!data_buffer->tryLockBuffer())
        return; // busy stays set: the next column asks for a repaint again

    const int h = data_buffer->buffer_height();
    // Starts from a blank canvas in the inactive colour, which slots without data keep.
    m_canvas = QImage(m_width, m_height, QImage::Format_RGB32);
    m_canvas.fill(m_inactive_colour);
    QPainter painter(&m_canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // x is the left edge of the next run. Runs come newest first, so they are laid from right to
    // left.
    int x = m_width;
    bool more = true;
    while (more) {
        // Checked both before and after the costly rotation. Giving way ends the painter first,
        // then resets the walk and unlocks the buffer.
        if (checkRenderingStopCondition(data_buffer)) {
            painter.end();
            stopRendering(data_buffer);
            return;
        }
        unsigned char* start = nullptr;
        int count = 0;
        float range = 0.0f;
        // A run holds adjacent slots that share a range and do not cross slot 0, so its bytes are
        // contiguous. The call returns false once the walk has covered m_width slots.
        more = data_buffer->getDataSegment(start, count, range, m_width, -1);
        // The run is viewed as count rows of h samples and turned 90 degrees, so each row becomes
        // one canvas column with its first sample at the top.
        x -= count;
        // A single column is already upright when viewed one pixel wide.
        const QImage rotated = count == 1 ? indexedView(start, 1, h, m_color_table)
                                          : indexedView(start, h, count, m_color_table)
                                                .transformed(QTransform().rotate(90), Qt::FastTransformation);
        if (checkRenderingStopCondition(data_buffer)) {
            painter.end();
            stopRendering(data_buffer);
            return;
        }
        drawSegmentImage(painter, rotated, x, count, range);
    }
    // The depth line and the marks are drawn on top of the echo runs.
    if (!checkRenderingStopCondition(data_buffer))
        drawDepthLine(painter, data_buffer);
    // Clears the walk state before the marks are drawn, so columns are accepted again once the
    // lock is released.
    data_buffer->resetDataSegmentGetter();
    if (checkRenderingStopCondition(data_buffer)) {
        painter.end();
        data_buffer->unlockBuffer();
        return;
    }
    if (m_marks && m_marks->isInfoOrLinesVisible())
        m_marks->renderUsingPainter(painter);
    painter.end();
    if (checkRenderingStopCondition(data_buffer)) {
        data_buffer->unlockBuffer();
        return;
    }
    // The buffer is still locked here; addVerticalLineToImage is told so and unlocks it when it
    // ends.
    addVerticalLineToImage(data_buffer, true);
}

void EchogramRenderer::addVerticalLineToImage(EchosounderDataBuffer* data_buffer, bool called_after_image_rendering)
{
    // Cleared first, so the view may queue the next column while this one is drawn.
    m_line_queued.storeRelease(0);
    if (!data_buffer)
        return;
    // After a repaint, this thread already holds the lock. A plain column request that cannot get
    // the lock turns into a repaint instead.
    if (!called_after_image_rendering && !data_buffer->tryLockBuffer()) {
        renderEntireImage(data_buffer, false);
        return;
    }
    // If no repaint has run yet, there is no canvas, so start from a blank one.
    if (m_canvas.isNull()) {
        m_canvas = QImage(m_width, m_height, QImage::Format_RGB32);
        m_canvas.fill(m_inactive_colour);
    }
    const int h = data_buffer->buffer_height();
    const float r = data_buffer->getRange();
    // The number of rows of the newest column that fit the displayed range, capped at h. It is 0
    // when the column has no range, and then only background is painted.
    const int v = r > 0.0f ? qMin(h, int(h * (m_depth_range / r))) : 0;
    // copy() detaches the pixels from the buffer, which is unlocked before the canvas is emitted.
    // qMax keeps the view at least one row high.
    QImage column = indexedView(data_buffer->getLastColumn(), 1, qMax(v, 1), m_color_table).copy();
    int e = 1;
    // At the 5-minute time scale each column is two pixels wide, so the canvas scrolls by 2.
    if (m_time_scale == 5 && v > 0) {
        column = column.scaled(2, v, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        e = 2;
    }
    column.setColorTable(m_color_table);

    const int w = m_canvas.width();
    // Scrolls, then clears the freed strip: the rows outside the offset band first, then the band
    // itself, before the column goes on top.
    scrollLeft(m_canvas, e);
    QPainter painter(&m_canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_pixel_offset > 0)
        painter.fillRect(w - e, 0, e, m_pixel_offset, m_inactive_colour);
    else if (m_pixel_offset < 0)
        painter.fillRect(w - e, m_height + m_pixel_offset, e, -m_pixel_offset, m_inactive_colour);
    painter.fillRect(w - e, m_pixel_offset, e, m_height, m_inactive_colour);
    if (v > 0) {
        // Same scaling rule as drawSegmentImage, with v already capped at h.
        if (v < h)
            painter.drawImage(QRect(w - e, m_pixel_offset, e, m_height), column);
        else
            painter.drawImage(QRect(w - e, m_pixel_offset, e, int(r * h / m_depth_range)), column);
    }
    float d3 = 0.0f;
    float d2 = 0.0f;
    float d1 = 0.0f;
    // Depths of the third newest, second newest and newest columns, joined across the last two
    // canvas columns.
    data_buffer->lastThreeDepths(d3, d2, d1);
    const float scale = m_height / m_depth_range;
    const float y3 = d3 * scale + m_pixel_offset;
    const float y2 = d2 * scale + m_pixel_offset;
    const float y1 = d1 * scale + m_pixel_offset;
    painter.setPen(depthPen());
    if (joined(y3, y2))
        painter.drawLine(w - 2, int(y3), w - 1, int(y2));
    if (joined(y2, y1))
        painter.drawLine(w - 1, int(y2), w, int(y1));
    painter.end();

    // Giving way here skips the emit and leaves m_busy set, so the next column asks for a full
    // repaint.
    if (checkRenderingStopCondition(data_buffer)) {
        stopRendering(data_buffer);
        return;
    }
    // The pass succeeded: the attempt count starts over, and columns may scroll again.
    m_attempts.storeRelease(0);
    m_busy.storeRelease(0);
    stopRendering(data_buffer);
    sendCanvas();
}

void EchogramRenderer::sendCanvas()
{
    // The default size of -1 by -1 is invalid, so until a widget size is set the canvas is sent at
    // its own size.
    if (!m_widget_size.isValid()) {
        emit renderedImage(m_canvas);
        return;
    }
    const bool smooth = m_marks && m_marks->isInfoOrLinesVisible();
    emit renderedImage(m_canvas.scaled(m_widget_size, Qt::IgnoreAspectRatio,
                                       smooth ? Qt::SmoothTransformation : Qt::FastTransformation));
}
