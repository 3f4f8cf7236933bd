#pragma once

#include "echogram/echosounderdatabuffer.h"

#include <QAtomicInt>
#include <QColor>
#include <QImage>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QSize>
#include <QVector>

Q_DECLARE_METATYPE(EchosounderDataBuffer*)

class MarksWidget;
class QPen;
class QPainter;

// Draws the on-screen echogram of one view on a thread of its own: a new
// column scrolls the canvas and is painted at the right edge; anything that
// changes the whole picture repaints it from the buffer. A repaint gives way
// to newer requests and to a waiting buffer writer, but not more than three
// times in a row. The view thread only calls renderLastLine() and
// renderEntireImage(); everything else runs on the renderer's thread. The
// request bookkeeping shared by both threads is atomic, and the view's
// choice between a line and a repaint is ordered by m_mutex.
class EchogramRenderer : public QObject
{
    Q_OBJECT
public:
    explicit EchogramRenderer(MarksWidget* marks, QObject* parent = nullptr);

    // View thread.
    void renderLastLine(EchosounderDataBuffer* buffer);
    void renderEntireImage(EchosounderDataBuffer* buffer, bool resetAttempts);

    bool checkRenderingStopCondition(EchosounderDataBuffer* buffer) const;
    void stopRendering(EchosounderDataBuffer* buffer);
    QImage canvas() const { return m_canvas; }

public slots:
    void addVerticalLineToImage(EchosounderDataBuffer* data_buffer, bool called_after_image_rendering = false);
    void getImageFromInternalBuffer(EchosounderDataBuffer* data_buffer);

    void setCanvasWidth(int width) { m_width = width; }
    void setCanvasHeight(int height) { m_height = height; }
    void setDepthRangeInDefaultUnit(float range) { m_depth_range = range; }
    void setTimeScaleInMinutes(int minutes);
    void setPixelOffset(int offset) { m_pixel_offset = offset; }
    void setDepthLineWidth(int width) { m_depth_line_width = width; }
    void setAdjacentDepthDistLimit(int limit) { m_distance_limit = limit; }
    void setInactiveColor(QColor colour) { m_inactive_colour = colour; }
    void setDepthLineColor(QColor colour) { m_depth_line_colour = colour; }
    void setColorTable(QVector<QRgb> table) { m_color_table = table; }
    void setWidgetSize(QSize size) { m_widget_size = size; }

signals:
    void renderedImage(QImage image);

private:
    QPen depthPen() const;
    bool joined(float y1, float y2) const;
    void drawSegmentImage(QPainter& painter, const QImage& image, int x, int count, float run_range);
    void drawDepthLine(QPainter& painter, EchosounderDataBuffer* buffer);
    void sendCanvas();

    int m_width = 600;
    int m_height = 500;
    float m_depth_range = 500.0f;
    int m_time_scale = 10;
    int m_pixel_offset = 0;
    int m_depth_line_width = 3;
    int m_distance_limit = 300;
    QColor m_inactive_colour{25, 25, 25};
    QColor m_depth_line_colour = Qt::black;
    QVector<QRgb> m_color_table;
    QSize m_widget_size{-1, -1};

    QImage m_canvas;
    MarksWidget* m_marks;
    QMutex m_mutex;
    QAtomicInt m_pending_repaints;
    QAtomicInt m_attempts;
    QAtomicInt m_busy;
    QAtomicInt m_line_queued;
};
