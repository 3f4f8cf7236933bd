/*
 * Declares the echo scope, a widget that plots one transducer channel's last echo as amplitude
 * over range, together with the values measured on it. Raw and filtered echoes arrive through the
 * setDataBuffer and setFilteredDataBuffer slots, each carrying an info string and a channel
 * number. Those buffers are kept in the QByteArray members. Drawing works from one Plot geometry,
 * which the private draw helpers take in turn, with the pens and the ScaleCalculator held as
 * members. Two timers, ImageTimerMs and RangeStoreTimerMs, pace image updates and the storing of
 * the displayed range. The accessors expose what the last drawing left behind, such as the range,
 * the top amplitude and the peak index.
 */
#pragma once

#include "scalecalculator.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPen>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <vector>

class EsTransducerSetup;
class ExtendedRuntimeScreenButton;
class QMouseEvent;
class QPaintEvent;
class QPainter;
class QShowEvent;
class QHideEvent;
class QWheelEvent;

// The A-scope: draws the last echo of one transducer channel as amplitude
// over range, with the values the junction box measured on it. The
// junction box sends the raw and the filtered echo as binary images; the
// scope only scales, draws and colours what it receives.
class EchoScopeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit EchoScopeWidget(QWidget* parent = nullptr);
    ~EchoScopeWidget() override;

    // The setup screen calls this right after resizing the scope to its own size, so any geometry
    // set here can depend on that size.
    void initializeButtonAndLabelGeomtries();

    // What the last images and drawing left, for the hosting screen and
    // for checks.
    int displayedRange() const { return m_displayed_range; }
    unsigned int amplitudeTop() const { return m_amplitude_top; }
    int displayedSamples() const { return m_displayed_samples; }
    int peakIndex() const { return m_peak_index; }
    QStringList informationTexts() const;
    QString depthText() const;
    const QImage& image() const { return m_image; }

    // Scale from sample counts to millivolts; a full-scale sample of 65535 counts comes to about
    // 65535 × 0.0197 ≈ 1291 mV.
    static constexpr float MillivoltsPerCount = 0.0197f;
    static constexpr int SamplesPerImage = 2500;
    // Equals the largest quint16, the type sampleAt returns for a sample.
    static constexpr int MaxSampleValue = 65535;
    // Two bytes per 16-bit sample, so one image is 2 × 2500 = 5000 bytes.
    static constexpr int BytesPerImage = 2 * SamplesPerImage;
    static constexpr int HeaderBytes = 36;
    static constexpr int TrailerBytes = 5;
    // Milliseconds.
    static constexpr int ImageTimerMs = 900;
    static constexpr int RangeStoreTimerMs = 1000;

signals:
    void scopeDisplayed(bool displayed);
    void goBack();

public slots:
    // The info string is passed to takeMeasurement, and the channel says which transducer channel
    // the image belongs to.
    void setDataBuffer(QByteArray data, QString info, int channel);
    void setFilteredDataBuffer(QByteArray data, QString info, int channel);
    void setDisplayed_Y_range(double millivolts);
    void changeChannelClicked();
    void setChannel(int channel);
    void updateConnectionsToTransducerSettings();
    void changeShownOptions();
    void scheduleImageUpdate();
    void updateImage();
    void autoFunctionsChangedSlot(int value);
    void updateSnrButtons(int channel);
    void changeDataTypeClicked();
    void calibrateSnrClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void announceScopeOpen(int open);
    // Stored as a plain int in m_data_type, so the values must stay 0, 1 and 2.
    enum DataType { Raw = 0, Filtered = 1, Both = 2 };
    // InfoTextCount must stay last, because it sizes m_info and each other enumerator indexes one
    // text there.
    enum InfoText {
        FrequencyText, PulseWidthText, PowerText, GainText, StartingPositionText, SampleCountText,
        ResolutionText, UltrasonicSpeedText, FiveVoltText, SupplyText, TransmitText, ThirtyVoltText, InfoTextCount
    };
    // The values the junction box measured on the last raw image.
    struct Measurement
    {
        int noiseLevel = 0;
        int testNoiseLevel = 0;
        double bestSnr = 0;
        double bestRms = 0;
        int bestIndex = 0;
        double snrPowCorrection = 0;
        double minSnr = 0;
        double noiseRmsForSnr = 0;
        int startingIndex = 0;
        int bottomIndex = 0;
        int windowWidth = 0;
    };
    // Plot geometry of one drawing.
    struct Plot
    {
        int width = 0;
        int height = 0;
        int left = 0;
        int plotWidth = 0;
        int plotHeight = 0;
        int bottomMargin = 0;
    };

    ExtendedRuntimeScreenButton* addOptionButton(const char* name, const QString& label, const QString& text,
                                                 bool arrows);
    void createButtons();
    void resetInformationTexts();
    void getAdditionalInfoFromSensorData(const QByteArray& header, bool isCurrent);
    void takeMeasurement(const QString& info);
    void computeDerivedValues();
    void updateSignalRange();
    void setAutoRange();
    void storeDisplayedRange();
    void resetPeak();
    EsTransducerSetup* currentTransducer() const;
    Plot plotGeometry() const;

    // A member rather than static because the vertical position depends on the widget's current
    // amplitude scale; sampleX needs only the plot and the index window.
    int sampleY(const Plot& plot, unsigned int value) const;
    static int sampleX(const Plot& plot, int index, int start, int end);
    static quint16 sampleAt(const QByteArray& samples, int index);
    // Takes the buffer by value and returns a copy, so the caller's buffer is left as it is.
    static QByteArray paddedSamples(QByteArray data);

    void drawDataLine(QPainter& painter, const Plot& plot, const QByteArray& samples, int start, int end,
                      const QPen& pen, bool trackPeak);
    void fillRmsRect(QPainter& painter, const Plot& plot, int index, unsigned int height, int first, int displayed);
    void draw_X_Scale(float range, QPainter& painter, const Plot& plot);
    void draw_Y_Scale(QPainter& painter, const Plot& plot);
    void displayAdditionalData(QPainter& painter, const Plot& plot);
    void drawMinSnrLevel(QPainter& painter, const Plot& plot);
    void drawExpectedAmplitudes(QPainter& painter, const Plot& plot);
    void drawPeak(QPainter& painter, const Plot& plot);
    void drawNoiseAndSearchArea(QPainter& painter, const Plot& plot);
    void drawTexts(QPainter& painter, const Plot& plot);
    QPen qualityPen(bool bad, bool good) const;
    int softwareGain() const;

    QByteArray m_raw;
    QByteArray m_filtered;
    QByteArray m_other_raw;
    QByteArray m_other_filtered;

    // One text per InfoText entry, read back through informationTexts.
    QString m_info[InfoTextCount];
    int m_starting_position = 0;
    int m_sampling_resolution = 0;

    Measurement m_measurement;
    float m_depth = 0;
    unsigned int m_rms_height = 0;
    // Starts one past the last sample index of an image, since indices run from 0 to 2499.
    int m_max_depth_test_index = SamplesPerImage;
    std::vector<unsigned short> m_expected;

    int m_channel = 0;
    int m_displayed_range = 0;
    unsigned int m_amplitude_top = 0;
    int m_first_sample = 0;
    // Starts covering a whole image, from m_first_sample 0 for 2500 samples.
    int m_displayed_samples = SamplesPerImage;
    QPoint m_peak_point;
    int m_peak_index = 0;
    // Recent peak indices, kept across images.
    QVector<int> m_last_peaks;
    bool m_paused = false;
    bool m_auto_range = false;
    int m_data_type = Raw;
    bool m_info_shown = true;
    bool m_grid_shown = true;
    int m_options_state = 2;
    bool m_dual_frequency = false;
    bool m_buttons_bound = false;
    QImage m_image;

    // Works out the axis scales that draw_X_Scale and draw_Y_Scale use.
    ScaleCalculator m_calculator;
    // Held by pointer and null until set up, unlike the range-store timer, which is a member
    // object.
    QTimer* m_image_timer = nullptr;
    QTimer m_range_store_timer;

    QPen m_axis_pen;
    QPen m_red_pen;
    QPen m_blue_pen;
    QPen m_magenta_pen;
    QPen m_dashed_magenta_pen;
    QPen m_green_pen;
    QPen m_amber_pen;

    ExtendedRuntimeScreenButton* m_channel_btn = nullptr;
    ExtendedRuntimeScreenButton* m_default_settings_btn = nullptr;
    ExtendedRuntimeScreenButton* m_gain_btn = nullptr;
    ExtendedRuntimeScreenButton* m_power_btn = nullptr;
    ExtendedRuntimeScreenButton* m_range_btn = nullptr;
    ExtendedRuntimeScreenButton* m_pulse_width_btn = nullptr;
    ExtendedRuntimeScreenButton* m_blanking_btn = nullptr;
    ExtendedRuntimeScreenButton* m_auto_range_btn = nullptr;
    ExtendedRuntimeScreenButton* m_data_type_btn = nullptr;
    ExtendedRuntimeScreenButton* m_show_options_btn = nullptr;
    ExtendedRuntimeScreenButton* m_receive_btn = nullptr;
    ExtendedRuntimeScreenButton* m_signal_range_btn = nullptr;
    ExtendedRuntimeScreenButton* m_low_snr_btn = nullptr;
    ExtendedRuntimeScreenButton* m_high_snr_btn = nullptr;
    ExtendedRuntimeScreenButton* m_calibrate_btn = nullptr;
    // Lists that group the option buttons so each set can be shown or hidden together.
    QList<ExtendedRuntimeScreenButton*> m_transducer_group;
    QList<ExtendedRuntimeScreenButton*> m_display_group;
    QList<ExtendedRuntimeScreenButton*> m_snr_group;
};
