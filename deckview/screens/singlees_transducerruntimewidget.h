/*
 * Declares the echogram widget for one channel of a runtime page. Page and transducer settings
 * arrive through slots and update cached fields such as the draft, depth shift, time range and
 * label colours. The rendered picture comes back through renderedImageReady and is kept in
 * m_shown_picture. Signals carry canvas size, depth range, time scale, pixel offset and colour
 * settings outward, and the read-only accessors expose the cached state and the helper objects the
 * widget holds.
 */
#pragma once

#include "echogram/abstractechogramdrawingwidget.h"
#include "widgets/customcolordefinitions.h"

#include <QAtomicInteger>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QVector>

// Forward declarations are enough because the class refers to each of these types only through
// pointers.
class DepthMarks;
class EchogramRenderer;
class OutlinedTextLabel;
class QThread;
class QTimer;
class TimeMarks;

// The echogram of one transducer channel on a runtime page: the renderer's
// picture under the depth and time scales, a red shallow-alarm line, and a
// large depth readout with a small information line in the top-left corner.
// It follows the page's time range, echo colour and depth reference and the
// transducer's range, draft and offset; on a change it moves or rescales the
// picture shown at once and then has the renderer repaint it.
class SingleES_TransducerRuntimeWidget : public AbstractEchogramDrawingWidget
{
    Q_OBJECT
public:
    // The page string is stored and returned unchanged by pageName.
    SingleES_TransducerRuntimeWidget(const QString& page, int source, QWidget* parent = nullptr);
    ~SingleES_TransducerRuntimeWidget() override;

    void setEchogramSource(int channel) override;

    QString pageName() const { return m_page; }
    QString depthText() const;
    QString infoText() const;
    QColor depthLabelColor() const { return m_label_colour; }
    bool isDepthValid() const { return m_depth_valid; }
    double depthShift() const { return m_depth_shift; }
    // Reads m_drawing_top, which this class inherits from its base rather than declares.
    int pixelOffset() const { return m_drawing_top; }
    int alarmLineY() const { return m_alarm_line_y; }
    bool isAlarmLineShown() const { return m_alarm_line_shown; }
    int timeRangeMinutes() const { return m_time_range_minutes; }
    QString bufferKey() const { return m_buffer_key; }
    int rangeIndex() const { return m_range_index; }
    bool isRangeInitialised() const { return m_range_initialised; }
    double rangeInMeters() const { return m_range_in_meters; }
    double rangeInDisplayUnit() const { return m_range_in_display_unit; }
    int paletteIndex() const { return m_palette; }
    int readoutFontPixels() const { return m_readout_font; }
    int frameLineWidth() const { return m_frame_line_width; }
    // QImage is implicitly shared, so the caller gets a handle to the same pixel data until either
    // copy is modified.
    QImage shownPicture() const { return m_shown_picture; }
    OutlinedTextLabel* depthLabel() const { return m_depth_label; }
    OutlinedTextLabel* infoLabel() const { return m_info_label; }
    DepthMarks* depthMarks() const { return m_depth_marks; }
    TimeMarks* timeMarks() const { return m_time_marks; }
    EchogramRenderer* renderer() const { return m_renderer; }
    QThread* renderingThread() const { return m_rendering_thread; }
    // Returns the inherited m_marks member, typed as MarksWidget.
    MarksWidget* marksRenderer() const { return m_marks; }

signals:
    void echogramPressed(int channel);
    void canvasWidthChanged(int width);
    void canvasHeightChanged(int height);
    void depthRangeInDefaultUnitChanged(float range);
    void timeScaleInMinutesChanged(int minutes);
    void pixelOffsetChanged(int offset);
    void depthLineWidthChanged(int width);
    void adjacentDepthDistLimitChanged(int limit);
    void inactiveColorChanged(QColor colour);
    void depthLineColorChanged(QColor colour);
    void colorTableChanged(QVector<QRgb> table);
    void sizeChanged(QSize size);

public slots:
    void processNewData(int channel_number, int biggest_updated_range_in_minutes);
    void slotChangeDepthRange(int range_enum_index) override;
    void slotChangeAutoFunctionsOn(int value);
    void setSnrCalibrationState(int status);
    void changeDepthType(QString depth_type);
    // Draft, offset, font size, shallow alarm, colour and time range all arrive as text, so these
    // slots take QString rather than numbers.
    void changeDraft(QString draft_val);
    void changeOffset(QString offset_val);
    void changeTransducerPositionTxt(QString position);
    void changeTransducerFreqTxt(QString frequency);
    void alarmShallowChanged(QString alarm);
    void slotColorChanged(QString color);
    void slotChangeTimeRange(QString s_new_range);
    void setDepthValue(QString value);
    void markWidgetUpdated();
    void themeColorChanged(enum_ColorPalette color_enum);
    void moveDepthInfoLables();
    void increaseBrightnessLevel();
    void renderingTimerTimeout();
    void renderedImageReady(QImage image);
    void changeFontSize(QString font_size);
    void setFrameLineWidth(int width);
    void setIsPrimaryChannel(int value);
    void slotOtherChDptChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void connectSettings();
    void initializeRenderer();
    void renderEntireImage(bool resetAttempts);
    void depthValidityChanged(bool valid);
    void setColorOfDepthLabels(const QString& name);
    void updateInfoText();
    void rescaleDepthInfoLabels();
    void moveUnitButton();
    void applyStoredRange();
    void placeAlarmLine();
    void resizeTimeMarks();
    void setRenderingIdle(bool idle);
    // Const check of whether the given channel's depth is valid; it does not change widget state.
    bool depthPropertyValid(int channel_number) const;
    void emitPaletteSignals();
    // The shown picture moved or rescaled at once, before the repaint comes.
    void shiftShownPicture(int old_offset, int new_offset);
    // The factor scales the picture along the time axis here and along the depth axis in the next
    // method.
    void rescaleShownPictureInTime(double factor);
    void rescaleShownPictureInDepth(double factor);
    QColor inactiveColour() const;

    QString m_page;
    // The depth reference starts as below-transducer, paired with its short form DBT in
    // m_short_name.
    QString m_depth_type = QStringLiteral("Below Transducer");
    QString m_short_name = QStringLiteral("DBT");
    QString m_position_text;
    QString m_frequency_text;
    QString m_info_text;
    QString m_primary_marker;
    double m_last_depth = 0.0;
    double m_draft = 0.0;
    double m_depth_shift = 0.0;
    int m_palette = 0;
    // The theme colour and the label colour start as the same RGB value, which matches the default
    // theme name below.
    QColor m_theme_colour{82, 255, 96};
    QString m_theme_colour_name = QStringLiteral("Bright_Green");
    QColor m_label_colour{82, 255, 96};
    // Sizes for the large depth readout and the small information line; readoutFontPixels reports
    // the first one.
    int m_readout_font = 52;
    int m_info_font = 19;
    int m_label_x = 5;
    int m_frame_line_width = 0;
    bool m_has_unit_button = true;
    bool m_auto_functions_on = false;
    bool m_other_channel_depth_valid = false;
    bool m_calibration_running = false;
    bool m_calibration_shown = false;
    double m_alarm_reference = 0.0;
    // Starting coordinate of the shallow-alarm line, reported by alarmLineY; its visibility is
    // tracked separately in m_alarm_line_shown.
    int m_alarm_line_y = 100;
    bool m_alarm_line_shown = false;
    int m_depth_line_width = 3;
    // The time range starts at 10 minutes.
    int m_time_range_minutes = 10;
    QImage m_shown_picture;

    // Helper objects held as raw pointers; each starts null and is exposed through the accessors
    // above.
    OutlinedTextLabel* m_depth_label = nullptr;
    OutlinedTextLabel* m_info_label = nullptr;
    TimeMarks* m_time_marks = nullptr;
    DepthMarks* m_depth_marks = nullptr;
    EchogramRenderer* m_renderer = nullptr;
    QThread* m_rendering_thread = nullptr;
    // Held in an atomic integer, so it can be read and written from more than one thread without a
    // data race.
    QAtomicInteger<quintptr> m_rendering_thread_id{0};
    QTimer* m_rendering_timer = nullptr;
    int m_repaint_count = 0;
    QTimer* m_brightness_timer = nullptr;
};
