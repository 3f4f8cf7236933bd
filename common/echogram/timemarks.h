/*
 * Declares the time axis of the on-screen echogram: its size and speed settings, the hooks for a
 * simulated clock, and the tick and label state that TimeMarks rebuilds or shifts on each paint.
 */
#pragma once

#include <QColor>
#include <QDateTime>
#include <QLineF>
#include <QList>
#include <QObject>
#include <QString>

class QLabel;
class QPainter;
class QWidget;

// The time axis of the on-screen echogram: minute ticks along the bottom
// edge that move left with the echogram, and hour labels above the long
// ticks. Works in the display's local time; a clock that jumps rebuilds it.
class TimeMarks : public QObject
{
    Q_OBJECT
public:
    TimeMarks(QWidget* parent_widget, int width, int height, QObject* parent = nullptr);
    ~TimeMarks() override;

    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    double canvas_time() const { return m_canvas_time; }
    void setCanvas_time(double minutes) { m_canvas_time = minutes; }
    double canvas_speed() const { return m_canvas_speed; }
    void setCanvas_speed(double speed) { m_canvas_speed = speed; }
    int base_font() const { return m_base_font; }
    void setBase_font(int size) { m_base_font = size; }
    int font() const { return m_font; }
    void setFont(int size) { m_font = size; }
    int test_delta() const { return m_test_delta; }
    void setTest_delta(int seconds) { m_test_delta = seconds; }
    bool test_labels() const { return m_test_labels; }
    void setTest_labels(bool on) { m_test_labels = on; }
    // Set when the last move crossed a minute and added marks.
    bool needsUpdate() const { return m_needs_update; }

    void setThemeColor(QColor colour);
    int getPixelPositionOfDateTime(QDateTime t) const;
    QDateTime getDateTimeOfPixelPosition(int x) const;
    void updateMarksPositions();

    QList<QLineF> tickLines() const { return m_ticks; }
    QList<QLabel*> labels() const { return m_labels; }
    QList<int> tickLengths() const { return {m_short_tick, m_medium_tick, m_long_tick}; }
    QDateTime timeBase() const { return m_time_base; }

public slots:
    void showTimeMarks(QPainter* painter);
    void resizeTimeMarks(int width, int height);

private slots:
    void updateTimeBase();
    void moveTimeMarks();
    void drawMarkLines(QPainter* painter);

private:
    void updateScale();
    void generateTimeMarks();
    void createMark(double x, const QDateTime& t);
    void createMarkLabel(int x, const QDateTime& t);
    void discardOldMarks();
    QDateTime now() const;

    bool m_visible = true;
    // Minutes shown across the full width.
    double m_canvas_time = 10.0;
    // Pixels per second; recomputed from width and canvas time on each resize.
    double m_canvas_speed = 628.0 / 600.0;
    // Tick lengths at scale 1, before updateScale applies the scale.
    int m_short_base = 5;
    int m_medium_base = 10;
    int m_long_base = 16;
    int m_short_tick = 0;
    int m_medium_tick = 0;
    int m_long_tick = 0;
    // Size at which updateScale gives scale 1.
    double m_reference_width = 628.0;
    double m_reference_height = 500.0;
    double m_size_factor = 1.0;
    double m_scale = 1.0;
    int m_base_font = 30;
    int m_font = 30;
    QWidget* m_parent_widget;
    int m_height;
    int m_width;
    // Time at the right edge; marks sit to its left by elapsed time times speed.
    QDateTime m_time_base;
    QDateTime m_previous_time_base;
    // Thousandths of a pixel not yet moved, carried between moves.
    int m_remainder = 0;
    // Milliseconds since the epoch of the last rebuild or small move.
    qint64 m_last_regeneration = 0;
    QColor m_theme_colour{82, 255, 96};
    QString m_theme_colour_name = QStringLiteral("Bright_Green");
    QDateTime m_test_time;
    // Seconds the simulated clock advances per update; 0 means the real clock is used.
    int m_test_delta = 0;
    bool m_test_labels = false;
    QList<QLineF> m_ticks;
    // Owned here; deleted on rebuild, on discard and on destruction.
    QList<QLabel*> m_labels;
    bool m_needs_update = false;
};
