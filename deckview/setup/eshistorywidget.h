#pragma once

#include "logging/basichistorypoint.h"

#include "widgets/customcolordefinitions.h"

#include <QColor>
#include <QDateTime>
#include <QLine>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

class DepthMarks;
class HistoryLogger;
class MarksWidget;
class PlotLegendWidget;
class QLabel;
class QPainter;

// The depth history of one channel as a graph over up to 24 hours: the
// depths below transducer, keel and surface, the depth scale, the history's
// marks, hour ticks along the bottom and a legend. The operator zooms the
// span between 1 and 24 hours and moves the window back in time.
class ESHistoryWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int NotInitialized = -10;
    static constexpr int MaxPoints = 8640;
    static constexpr int PointsPerHour = 360;
    static constexpr int CurveImageWidth = 600;

    // One hour tick of the time axis and its label.
    struct TimeTick
    {
        int x;
        QRect labelRect;
        QString label;
    };
    // A piece of the transducer curve and the point it was drawn from.
    struct Segment
    {
        QLine line;
        int point;
    };

    explicit ESHistoryWidget(QWidget* parent = nullptr);

    void initializeChannelNumber(int channel);
    void setHistoryLogger(HistoryLogger* logger);

    void zoomIn();
    void zoomOut();
    void moveLeft();
    void moveRight();
    bool isZoomInAvailable() const { return m_span > m_min_span; }
    bool isZoomOutAvailable() const { return m_span < m_max_span; }
    bool isMoveRightAvailable() const { return m_offset > 0; }
    bool isMoveLeftAvailable() const { return m_offset < m_max_offset; }

    void updateImage();

    int channel() const { return m_channel; }
    int span() const { return m_span; }
    float offset() const { return m_offset; }
    int maxOffset() const { return m_max_offset; }
    double depthRange() const { return m_depth_range; }
    QString unit() const { return m_unit; }
    QDateTime newestTime() const { return m_newest_time; }
    QList<double> transducerDepths() const { return m_transducer_depths; }
    QList<double> transducerToKeel() const { return m_transducer_to_keel; }
    QList<double> surfaceToKeel() const { return m_surface_to_keel; }
    MarksWidget* marksWidget() const { return m_marks; }
    DepthMarks* depthMarks() const { return m_depth_marks; }
    PlotLegendWidget* legend() const { return m_legend; }
    QLabel* displayLabel() const { return m_display_label; }
    QPixmap image() const { return m_image; }

    // The transducer curve's segments on the 600-column curve image of the
    // given height; points at 0 or above the top leave gaps.
    QList<Segment> transducerSegments(int height) const;
    // The ticks of the time axis at the widget's present state.
    QList<TimeTick> timeTicks(int width, int height) const;
    // True when the ticks count hours back from the newest point.
    bool isHoursAgoMode() const;
    // The ticks of a time axis of `span` hours, left to right. In the clock
    // mode `reference` is the time of day at the right edge; in the
    // hours-ago mode, the hours back at the right edge. `a` is the scale.
    static QList<TimeTick> timeTicks(int width, int height, int span, bool hoursAgo, const QTime& reference,
                                     double a);
    // The time of day at the right edge: the newest time moved back.
    static QTime clockReference(const QDateTime& newest, float offsetHours);

public slots:
    void initializeData();
    void addDataPoint(BasicHistoryPoint point);
    void changeRange(QString range);
    void changeUnit(QString unit);
    void themeColorChanged(enum_ColorPalette color_enum);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void appendPoint(const BasicHistoryPoint& point);
    void initializeMarks();
    void drawCurves(QPainter& painter, int height) const;
    void drawTimeAxis(QPainter& painter, int width, int height) const;
    QDateTime newestOrLastPlainTime() const;
    double toUnit(float metres) const;

    QPixmap m_image;
    QLabel* m_display_label = nullptr;
    int m_channel = NotInitialized;
    HistoryLogger* m_logger = nullptr;
    MarksWidget* m_marks = nullptr;
    QList<double> m_transducer_depths;
    QList<double> m_transducer_to_keel;
    QList<double> m_surface_to_keel;
    DepthMarks* m_depth_marks = nullptr;
    int m_image_width = CurveImageWidth;
    double m_depth_range = 500.0;
    QString m_unit;
    PlotLegendWidget* m_legend = nullptr;
    QColor m_theme_color;
    QDateTime m_newest_time;
    int m_span = 24;
    int m_min_span = 1;
    int m_max_span = 24;
    float m_offset = 0.0f;
    int m_max_offset = 0;
};
