#pragma once

#include "settings/unitenumerations.h"

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QString>

class EchoSounderColorTables;
class EchosounderDataBuffer;
class ESOptionsSetup;
class MarksWidget;

// What any echogram drawing bound to one channel's column buffer holds: the
// buffer, the picture size, the range in metres and in the display unit,
// the shallow alarm and offset, the palettes and the marks renderer.
class AbstractEchogramDrawingWidget : public QFrame
{
    Q_OBJECT
public:
    explicit AbstractEchogramDrawingWidget(QWidget* parent = nullptr);

    // Binds the widget to a channel's buffer of the stored buffer key.
    virtual void setEchogramSource(int channel);
    int channel_number() const { return m_channel; }
    EchosounderDataBuffer* buffer() const { return m_buffer; }

public slots:
    virtual void slotChangeDepthRange(int range_enum_index) = 0;

protected slots:
    // True (and the range marked as not initialised) when the display's
    // depth unit differs from the one last seen.
    bool checkIfUnitChanged();

protected:
    double m_alarm_level = 50.0;
    double m_offset = 0.0;
    int m_offset_whole = 0;
    int m_drawing_top = 0;
    EchosounderDataBuffer* m_buffer = nullptr;
    int m_height = 500;
    int m_width = 600;
    QString m_buffer_key = QStringLiteral("10 min");
    int m_channel = 0;
    EchoSounderColorTables* m_color_tables;
    MarksWidget* m_marks = nullptr;
    QColor m_depth_line_colour = Qt::black;
    QImage m_rgb_image;
    QImage m_column_image;
    QImage m_indexed_image;
    double m_range_in_meters = 500.0;
    double m_range_in_display_unit = 500.0;
    int m_range_index = -1;
    enum_ScalesDepth m_display_unit = ScalesDepth_Meters;
    bool m_depth_valid = false;
    int m_largest_jump = 300;
    bool m_range_initialised = true;

private:
    ESOptionsSetup* m_options = nullptr;
};
