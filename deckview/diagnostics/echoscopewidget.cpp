/*
 * Draws an oscilloscope view of the echo samples the junction box sends for one of two channels,
 * with option buttons bound to that channel's transducer settings. Raw images pass through
 * setDataBuffer, which turns the header into information texts, parses the measurement string and
 * derives depth, expected amplitudes and the RMS bar. Filtered images pass through
 * setFilteredDataBuffer. Samples of the other channel wait in the m_other_ slots and swap in on a
 * channel change. Redraws go through scheduleImageUpdate into an off-screen image that paintEvent
 * copies, and the peak found while drawing feeds setAutoRange.
 */
#include "echoscopewidget.h"

#include "binding/setupenuminterface.h"

#include "binding/esdatainfoclass.h"
#include "binding/setuppropertyinfo.h"
#include "echogram/tvgnamespace.h"
#include "logging/eshistorypoint.h"
#include "settings/echoscopesetup.h"
#include "settings/esdataclass.h"
#include "settings/esdiagnosticssetup.h"
#include "settings/eslocalsetup.h"
#include "settings/esoptionssetup.h"
#include "settings/esotherlocalsettings.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/estestscreensetup.h"
#include "settings/estransducerselectsetup.h"
#include "settings/estransducersetup.h"
#include "settings/rangevaluefromenumcalculator.h"
#include "settings/snrcalibrationsetup.h"
#include "widgets/extendedruntimescreenbutton.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QWheelEvent>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Number of points in the expected-amplitude curve that computeDerivedValues requests.
const int ExpectedPoints = 50;
// setAutoRange waits for this many recorded peaks, drops the smallest and the largest and divides
// the rest by 3, which fits only this count of 5.
const int PeakHistoryLength = 5;
// Lower bound, in sample counts, for the wheel-zoomed range: each wheel step is proportional to
// the range, so at 5 counts a 120 step would add 0 and the range could never grow again.
const int MinimumDisplayedRange = 50;
const quint16 SnrLevelDivider = 2;
// Shown for every information text until a header of the current channel fills it in.
const char* const NoText = "-/-";

const char* const OptionButtonStyle =
    "QPushButton{background-color:rgba(70, 70, 70, 150);border-width: 1px;border-style: solid;border-radius: "
    "4px;text-align:bottom;}QPushButton:!pressed{background-color: transparent;border-width: 0px;border-color: "
    "rgb(68, 68, 68);}QPushButton:WindowsHover{background-color: rgba(130, 130, 130, "
    "120);}QPushButton:default{background-color: rgba(50, 50, 255, 60);}QLabel{background-color: rgb(63, 63, "
    "63);border: 1px solid rgb(68, 68, "
    "68);}/*selector=*=s*//*theme1:color*//*selector=*=s*//*theme1:border-color*/";

ESSetup* setupRoot()
{
    return ESDataClass::instance()->getESSetup();
}

ESOtherLocalSettings* localSettings()
{
    return ESDataClass::instance()->getESLocalSetup()->getOtherLocalSettings();
}

ESTestScreenSetup* testScreen()
{
    return setupRoot()->getTestScreenSetup();
}

ESDiagnosticsSetup* diagnostics()
{
    return setupRoot()->getDiagnosticsSetup();
}

EsTransducerSetup* transducerOfChannel(int channel)
{
    ESTransducerSelectSetup* select = setupRoot()->getSetupSetup()->getTransducerSelectSetup();
    // Channel 1 is the second transducer; 0 and any other value give the first.
    return channel == 1 ? select->getTransducerSetup2() : select->getTransducerSetup1();
}

SetupPropertyInfo* setupInfo(const QString& prefix, const QString& property, const QString& object)
{
    return ESDataInfoClass::instance()->getSetupPropertyInfo(prefix, property, object);
}

// Values from the link may be anything: a NaN or a value beyond the
// target's range becomes the nearest bound, never an undefined conversion.
template <typename Integer>
Integer checkedInteger(double value)
{
    if (std::isnan(value))
        return 0;
    // Bounds are compared as doubles: checkedInteger<quint16>(-3.5) gives 0, 70000.0 gives 65535,
    // and 2.9 truncates to 2.
    const double low = double(std::numeric_limits<Integer>::min());
    const double high = double(std::numeric_limits<Integer>::max());
    return Integer(std::min(std::max(value, low), high));
}

// A level from the link in dB or counts: not finite is none, and far
// beyond any echo it stays where single precision still holds it.
double checkedReal(double value)
{
    if (!std::isfinite(value))
        return 0.0;
    return std::min(std::max(value, -1.0e9), 1.0e9);
}

// A sample index from the link far outside the image lands off the plot
// all the same; bounded, no position computed from it can overflow.
int checkedIndex(int index)
{
    const int limit = 4 * EchoScopeWidget::SamplesPerImage;
    return std::min(std::max(index, -limit), limit);
}

// The minimum-SNR level in counts of the filtered echo.
quint16 convertMinSNR_toLevel(quint16 snr)
{
    // Integer halving: an SNR of 41 gives a level of 20 counts.
    return quint16(snr / SnrLevelDivider);
}

QPen pen(const QColor& colour, int width)
{
    return QPen(QBrush(colour), width);
}

} // namespace

EchoScopeWidget::EchoScopeWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EchoScopeWidget"));
    // Created before createButtons, whose updateSignalRange already calls scheduleImageUpdate and
    // so needs this timer.
    m_image_timer = new QTimer(this);
    m_image_timer->setSingleShot(true);
    m_image_timer->setInterval(ImageTimerMs);
    // The first redraw request starts the single shot, and its timeout redraws once more with
    // whatever data arrived in between.
    connect(m_image_timer, &QTimer::timeout, this, &EchoScopeWidget::updateImage);
    // The stored range is in millivolts; the widget keeps it in sample counts.
    m_displayed_range = int(float(localSettings()->getScopeRangeY()) / MillivoltsPerCount);
    m_calculator.setMaxTicks(10);
    m_range_store_timer.setSingleShot(true);
    m_range_store_timer.setInterval(RangeStoreTimerMs);
    connect(&m_range_store_timer, &QTimer::timeout, this, &EchoScopeWidget::storeDisplayedRange);
    resetPeak();
    resetInformationTexts();

    m_axis_pen = pen(Qt::black, 2);
    m_red_pen = pen(Qt::red, 2);
    m_blue_pen = pen(Qt::blue, 2);
    m_magenta_pen = pen(Qt::magenta, 2);
    m_dashed_magenta_pen = QPen(QBrush(Qt::magenta), 2, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
    m_green_pen = pen(QColor(0, 200, 0), 2);
    m_amber_pen = pen(QColor(220, 180, 0), 2);

    createButtons();

    ESOptionsSetup* options = setupRoot()->getSetupSetup()->getOptionsSetup();
    connect(options, &ESOptionsSetup::AutoFunctionsChanged, this, &EchoScopeWidget::autoFunctionsChangedSlot);
    // Frequency changes on either channel refresh the SNR buttons; updateSnrButtons ignores the
    // channel not shown.
    for (int channel = 0; channel < 2; ++channel) {
        EsTransducerSetup* transducer = transducerOfChannel(channel);
        const auto update = [this, channel] { updateSnrButtons(channel); };
        connect(transducer, &EsTransducerSetup::SensorFrequencyChanged, this, update);
        connect(transducer, &EsTransducerSetup::SensorFrequencyLowChanged, this, update);
        connect(transducer, &EsTransducerSetup::SensorFrequencyHighChanged, this, update);
    }
}

// The settings outlive the scope: its buttons leave their bindings.
EchoScopeWidget::~EchoScopeWidget()
{
    for (auto* button : findChildren<ExtendedRuntimeScreenButton*>())
        button->connectToPropertyInfo(nullptr, false, false);
}

// ------------------------------------------------------------- buttons

ExtendedRuntimeScreenButton* EchoScopeWidget::addOptionButton(const char* name, const QString& label,
                                                              const QString& text, bool arrows)
{
    auto* button = new ExtendedRuntimeScreenButton(QSize(0, 0), this);
    button->setObjectName(QLatin1String(name));
    button->setStyleSheet(QLatin1String(OptionButtonStyle));
    button->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    button->setLabelText(label);
    button->setButtonText(text);
    button->changeShownButtons(!arrows);
    return button;
}

void EchoScopeWidget::createButtons()
{
    m_channel_btn = addOptionButton("scope_channel_btn", QStringLiteral("Channel"), QStringLiteral("1"), false);
    connect(m_channel_btn, &ExtendedRuntimeScreenButton::buttonReleased, this, &EchoScopeWidget::changeChannelClicked);
    // Another display's channel change arrives here too; the echo of this widget's own change
    // finds the channel already set and does nothing.
    connect(testScreen(), &ESTestScreenSetup::SensorChannelNumberChanged, this, &EchoScopeWidget::setChannel);
    m_default_settings_btn = addOptionButton("scope_default_settings_btn", QStringLiteral("Set Default\nSensor Settings"), QString(), false);
    m_gain_btn = addOptionButton("scope_gain_btn", QStringLiteral("Gain"), QStringLiteral("-"), true);
    m_power_btn = addOptionButton("scope_power_btn", QStringLiteral("Power"), QStringLiteral("-"), false);
    m_range_btn = addOptionButton("scope_range_btn", QStringLiteral("Depth Range"), QStringLiteral("-"), true);
    m_pulse_width_btn = addOptionButton("scope_pulse_width_btn", QStringLiteral("Pulse Width"), QStringLiteral("-"), false);
    m_blanking_btn = addOptionButton("scope_blanking_btn", QStringLiteral("Blanking Distance"), QStringLiteral("-"), false);
    m_auto_range_btn = addOptionButton("scope_auto_range_btn", QStringLiteral("Auto Signal Range"), QStringLiteral("off"), false);
    // Only the flag changes here; setDataBuffer applies the auto range with the next raw image.
    connect(m_auto_range_btn, &ExtendedRuntimeScreenButton::buttonReleased, this, [this] {
        m_auto_range = !m_auto_range;
        m_auto_range_btn->setButtonText(m_auto_range ? QStringLiteral("ON") : QStringLiteral("off"));
    });
    m_data_type_btn = addOptionButton("scope_data_type_btn", QStringLiteral("Data Type"), QStringLiteral("Raw"), false);
    connect(m_data_type_btn, &ExtendedRuntimeScreenButton::buttonReleased, this,
            &EchoScopeWidget::changeDataTypeClicked);
    m_show_options_btn = addOptionButton("scope_show_options_btn", QStringLiteral("Show Options"), QStringLiteral("Display"), false);
    connect(m_show_options_btn, &ExtendedRuntimeScreenButton::buttonReleased, this,
            &EchoScopeWidget::changeShownOptions);
    m_receive_btn = addOptionButton("scope_receive_btn", QStringLiteral("Receive Data"), QStringLiteral("Receive"), false);
    // While paused, both data slots drop incoming images, so the picture stays as last drawn.
    connect(m_receive_btn, &ExtendedRuntimeScreenButton::buttonReleased, this, [this] {
        m_paused = !m_paused;
        m_receive_btn->setButtonText(m_paused ? QStringLiteral("Pause") : QStringLiteral("Receive"));
    });
    m_signal_range_btn = addOptionButton("scope_signal_range_btn", QStringLiteral("Signal Range"), QStringLiteral("-"), false);
    // Needs the signal range button created just before, because updateSignalRange writes its
    // text.
    updateSignalRange();
    m_low_snr_btn = addOptionButton("scope_low_snr_btn", QStringLiteral("Low Freq SNR"), QStringLiteral("-"), false);
    m_high_snr_btn = addOptionButton("scope_high_snr_btn", QStringLiteral("High Freq SNR"), QStringLiteral("-"), false);
    m_calibrate_btn = addOptionButton("scope_calibrate_btn", QStringLiteral("Calibrate SNR"), QString(), false);
    connect(m_calibrate_btn, &ExtendedRuntimeScreenButton::buttonReleased, this, &EchoScopeWidget::calibrateSnrClicked);

    // Only one group is shown at a time, so all three groups share the same slots in the button
    // column.
    m_transducer_group = {m_range_btn, m_gain_btn, m_power_btn, m_pulse_width_btn, m_blanking_btn};
    m_display_group = {m_signal_range_btn, m_auto_range_btn, m_data_type_btn, m_receive_btn};
    m_snr_group = {m_calibrate_btn, m_low_snr_btn, m_high_snr_btn};
    // The display group stays visible, which matches the initial button text Display.
    for (ExtendedRuntimeScreenButton* button : m_transducer_group + m_snr_group)
        button->hide();
}

void EchoScopeWidget::initializeButtonAndLabelGeomtries()
{
    const int w = width();
    const int h = height();
    // The image is recreated at the new size and stays blank until the next redraw.
    m_image = QImage(size(), QImage::Format_RGB32);
    m_image.fill(QColor(248, 248, 248));
    // Example with h = 540 and w = 900: g = 60, buttons 57 high and 150 wide, group slots 58
    // apart, and the button column at x = 750.
    const int g = (h / 18) * 2;
    const QSize buttonSize(w / 6, g - 3);
    const int column = 5 * w / 6;
    const QList<ExtendedRuntimeScreenButton*> all = QList<ExtendedRuntimeScreenButton*>{
        m_channel_btn, m_default_settings_btn, m_show_options_btn} + m_transducer_group + m_display_group + m_snr_group;
    for (ExtendedRuntimeScreenButton* button : all) {
        button->customResize(buttonSize);
        button->resize(buttonSize);
        QFont font = button->textLabel()->font();
        font.setPixelSize(button == m_calibrate_btn ? 18 : 15);
        button->textLabel()->setFont(font);
    }
    QFont value = m_show_options_btn->valueLabel()->font();
    value.setPixelSize(22);
    m_show_options_btn->valueLabel()->setFont(value);
    // With w = 900 the channel and default-settings buttons sit at x = 448 and 599, left of Show
    // Options on the top row.
    m_channel_btn->move(column - 2 * (w / 6) - 2, 0);
    m_default_settings_btn->move(column - w / 6 - 1, 0);
    m_show_options_btn->move(column, 0);
    for (const QList<ExtendedRuntimeScreenButton*>* group : {&m_transducer_group, &m_display_group, &m_snr_group}) {
        for (int k = 0; k < group->size(); ++k)
            group->at(k)->move(column, (k + 1) * (g - 2));
    }
}

void EchoScopeWidget::updateConnectionsToTransducerSettings()
{
    // The signal range and default-settings bindings do not depend on the channel, so they are
    // made only once.
    if (!m_buttons_bound) {
        m_buttons_bound = true;
        m_signal_range_btn->connectToPropertyInfo(
            setupInfo(QStringLiteral("ls"), QStringLiteral("ScopeRangeY"), localSettings()->objectName()), false, false);
        ESOptionsSetup* options = setupRoot()->getSetupSetup()->getOptionsSetup();
        m_default_settings_btn->connectToPropertyInfo(
            setupInfo(QStringLiteral("es"), QStringLiteral("RequestDefaultAutoSensorSettings"), options->objectName()),
            false, false);
    }
    // Object names count from 1: channel 0 binds to TransducerSetup1.
    const QString object = QStringLiteral("TransducerSetup") + QString::number(m_channel + 1);
    const auto info = [&object](const char* property) {
        return setupInfo(QStringLiteral("es"), QLatin1String(property), object);
    };
    m_range_btn->connectToPropertyInfo(info("Range"), false, true);
    m_gain_btn->connectToPropertyInfo(info("CombinedGain"), true, true);
    m_power_btn->connectToPropertyInfo(info("PowerPercentage"), true, true);
    m_pulse_width_btn->connectToPropertyInfo(info("SensorPulseWidth"), true, true);
    m_blanking_btn->connectToPropertyInfo(info("BlankingDistanceInCm"), true, true);
    m_low_snr_btn->connectToPropertyInfo(info("LowFreqMinSnr"), true, true);
    m_high_snr_btn->connectToPropertyInfo(info("HighFreqMinSnr"), true, true);
    // Called after rebinding, so the SNR labels read the property info of the new channel.
    updateSnrButtons(m_channel);
}

void EchoScopeWidget::updateSnrButtons(int channel)
{
    // Frequency changes of the channel not shown leave the buttons alone.
    if (channel != m_channel)
        return;
    m_low_snr_btn->setButtonDefault(false);
    m_high_snr_btn->setButtonDefault(false);
    EsTransducerSetup* transducer = currentTransducer();
    SetupPropertyInfo* low = m_low_snr_btn->connectedPropertyInfo();
    // Equal low and high frequencies mean a single-frequency sensor with one SNR setting.
    m_dual_frequency = transducer->getSensorFrequencyLow() != transducer->getSensorFrequencyHigh();
    if (!m_dual_frequency) {
        if (low)
            m_low_snr_btn->setLabelText(QStringLiteral("SNR ") + low->getNameAddition());
        m_low_snr_btn->setButtonDefault(true);
        m_high_snr_btn->hide();
        return;
    }
    if (low)
        m_low_snr_btn->setLabelText(low->getNameToDisplay());
    // The high SNR button appears only while the SNR group is the one shown.
    if (m_options_state == 1)
        m_high_snr_btn->show();
    // Marks the button of the frequency in use; when the sensor frequency equals the low one it is
    // the low button, otherwise the high one.
    const bool lowInUse = transducer->getSensorFrequencyLow() == transducer->getSensorFrequency();
    (lowInUse ? m_low_snr_btn : m_high_snr_btn)->setButtonDefault(true);
}

void EchoScopeWidget::changeShownOptions()
{
    for (ExtendedRuntimeScreenButton* button : m_transducer_group + m_display_group + m_snr_group)
        button->hide();
    // States cycle 0 Transducer, 1 SNR, 2 Display, 3 None; None leaves every group hidden.
    m_options_state = (m_options_state + 1) % 4;
    static const char* const texts[] = {"Transducer", "SNR", "Display", "None"};
    m_show_options_btn->setButtonText(QLatin1String(texts[m_options_state]));
    QList<ExtendedRuntimeScreenButton*> shown;
    if (m_options_state == 0)
        shown = m_transducer_group;
    else if (m_options_state == 1)
        shown = m_snr_group;
    else if (m_options_state == 2)
        shown = m_display_group;
    for (ExtendedRuntimeScreenButton* button : shown) {
        // The high SNR button stays hidden for a single-frequency sensor.
        if (button != m_high_snr_btn || m_dual_frequency)
            button->show();
    }
}

void EchoScopeWidget::autoFunctionsChangedSlot(int value)
{
    // Value 0 is the one AutoTvgDialogHandler treats as auto functions on; only then does the
    // label carry (A).
    m_range_btn->setLabelText(value == 0 ? QStringLiteral("Depth Range (A)") : QStringLiteral("Depth Range"));
}

void EchoScopeWidget::changeDataTypeClicked()
{
    // Cycles 0 Raw, 1 Filtered, 2 Both; updateImage compares this index with Raw, Filtered and
    // Both.
    m_data_type = (m_data_type + 1) % 3;
    static const char* const names[] = {"Raw", "Filtered", "Both"};
    m_data_type_btn->setButtonText(QLatin1String(names[m_data_type]));
    scheduleImageUpdate();
}

// The calibration follows the state the junction box reports; a press while
// one runs does nothing.
void EchoScopeWidget::calibrateSnrClicked()
{
    SnrCalibrationSetup* calibration = setupRoot()->getSnrCalibSetup();
    // A press is also refused while the maintenance gate is closed.
    if (calibration->getStatus() != 0 || !SetupEnumInterface::instance()->maintenanceGateOpen())
        return;
    calibration->serializeSingleProperty(QStringLiteral("InitCalib"), 1);
}

// ------------------------------------------------------------- channel

void EchoScopeWidget::changeChannelClicked()
{
    // The local change comes first; the shared setting is then written and sent so other displays
    // follow, and its change signal returning to setChannel finds nothing to do.
    setChannel((m_channel + 1) % 2);
    ESTestScreenSetup* test = testScreen();
    test->setSensorChannelNumber(m_channel);
    test->serializeSingleProperty(QStringLiteral("SensorChannelNumber"));
}

void EchoScopeWidget::setChannel(int channel)
{
    // Without this return, the echo of changeChannelClicked would swap the buffers back.
    if (channel == m_channel)
        return;
    m_channel = channel;
    updateConnectionsToTransducerSettings();
    m_channel_btn->setButtonText(QString::number(channel + 1));
    // Samples kept for the newly chosen channel become current, and the previous ones wait in the
    // other slots.
    std::swap(m_raw, m_other_raw);
    std::swap(m_filtered, m_other_filtered);
    // Stores the current range right away instead of waiting for the wheel timer.
    storeDisplayedRange();
    scheduleImageUpdate();
}

EsTransducerSetup* EchoScopeWidget::currentTransducer() const
{
    return transducerOfChannel(m_channel);
}

// ---------------------------------------------------------------- images

// Samples shorter than a whole image are padded in front with zeros.
QByteArray EchoScopeWidget::paddedSamples(QByteArray data)
{
    if (data.size() < BytesPerImage)
        data.prepend(QByteArray(BytesPerImage - data.size(), '\0'));
    return data;
}

quint16 EchoScopeWidget::sampleAt(const QByteArray& samples, int index)
{
    // An index out of range, or an odd last byte with no partner, reads as 0.
    if (index < 0 || 2 * index + 1 >= samples.size())
        return 0;
    // Little-endian pairs: the bytes 0x34 and 0x12 give 0x1234, which is 4660.
    return qFromLittleEndian<quint16>(samples.constData() + 2 * index);
}

void EchoScopeWidget::setDataBuffer(QByteArray data, QString info, int channel)
{
    // While hidden or paused, images are dropped, not queued.
    if (!isVisible() || m_paused)
        return;
    // An image too short for its header and trailer carries no echo.
    if (data.size() < HeaderBytes + TrailerBytes)
        return;
    const bool current = channel == m_channel;
    // The header is parsed only for the current channel, so the information texts never mix
    // channels.
    getAdditionalInfoFromSensorData(data.left(HeaderBytes), current);
    const QByteArray samples = paddedSamples(data.mid(HeaderBytes, data.size() - HeaderBytes - TrailerBytes));
    if (!current) {
        // For the other channel only the samples are kept; its measurement is neither parsed nor
        // derived.
        m_other_raw = samples;
        return;
    }
    m_raw = samples;
    takeMeasurement(info);
    // Resolution is taken as centimetres per sample, as the information panel labels it: bottom
    // index 400 at 2 cm gives 8.00 m, and a negative index gives 0.
    m_depth = std::max(0.0f, float(m_measurement.bottomIndex) * float(m_sampling_resolution) / 100.0f);
    // Auto range works on peaks from earlier drawings, because this image's peak is found only
    // when it is drawn.
    if (m_auto_range)
        setAutoRange();
    computeDerivedValues();
    scheduleImageUpdate();
}

void EchoScopeWidget::setFilteredDataBuffer(QByteArray data, QString, int channel)
{
    if (!isVisible() || m_paused)
        return;
    if (channel != m_channel) {
        // Filtered data has no header or trailer to strip, unlike the raw image.
        m_other_filtered = paddedSamples(data);
        return;
    }
    m_filtered = paddedSamples(data);
    scheduleImageUpdate();
}

void EchoScopeWidget::getAdditionalInfoFromSensorData(const QByteArray& header, bool isCurrent)
{
    if (!isCurrent)
        return;
    // Offsets are byte offsets into the header, each read as a little-endian 16-bit word.
    const auto field = [&header](int offset) { return int(sampleAt(header, offset / 2)); };
    const int code = field(10);
    // Codes of 1000 and above belong to the second transducer, and the remainder is the frequency
    // index: 1003 means the second transducer, index 3.
    EsTransducerSetup* transducer = transducerOfChannel(code >= 1000 ? 1 : 0);
    // Gain and power come from the settings rather than the header; gain is shown counting from 1.
    m_info[GainText] = QString::number(transducer->getCombinedGain() + 1);
    m_info[PowerText] = QString::number(transducer->getPowerPercentage());
    m_info[FrequencyText] = QString::number(EsTransducerSetup::getFrequency_in_kHz_fromIndex(code % 1000));
    m_info[PulseWidthText] = QString::number(field(12));
    m_starting_position = field(18);
    m_info[StartingPositionText] = QString::number(m_starting_position);
    m_info[SampleCountText] = QString::number(field(20));
    m_sampling_resolution = field(22);
    m_info[ResolutionText] = QString::number(m_sampling_resolution);
    m_info[UltrasonicSpeedText] = QString::number(field(24));
    const std::pair<InfoText, int> voltages[] = {
        {FiveVoltText, 28}, {SupplyText, 30}, {TransmitText, 32}, {ThirtyVoltText, 34}};
    for (const auto& voltage : voltages)
        m_info[voltage.first] = QString::number(double(field(voltage.second)) / 20.0, 'f', 2);
}

void EchoScopeWidget::takeMeasurement(const QString& info)
{
    ESHistoryPoint point;
    QString text = info;
    point.deserializePropertiesFromCommunication(text);
    const GeneralHistoryDataPoint* data = point.generalData();
    // Noise levels are clamped to 0 through MaxSampleValue counts; the other values go through the
    // checked conversions.
    m_measurement.noiseLevel = std::min(std::max(data->getCalculatedNoiseLevel(), 0), MaxSampleValue);
    m_measurement.testNoiseLevel = std::min(std::max(data->getTestNoiseLevel(), 0), MaxSampleValue);
    m_measurement.bestSnr = checkedReal(data->getBestSnr());
    m_measurement.bestRms = checkedReal(data->getBestRms());
    m_measurement.bestIndex = checkedIndex(data->getBestIndex());
    m_measurement.snrPowCorrection = checkedReal(data->getSnrPowCorrection());
    m_measurement.minSnr = checkedReal(data->getMinSnr());
    m_measurement.noiseRmsForSnr = checkedReal(data->getNoiseRmsForSnr());
    m_measurement.startingIndex = checkedIndex(data->getCalculatedStartingIndex());
    m_measurement.bottomIndex = checkedIndex(data->getBottomIndex());
    m_measurement.windowWidth = checkedIndex(data->getBottomDetectionWindowWidth());
}

void EchoScopeWidget::computeDerivedValues()
{
    EsTransducerSetup* transducer = currentTransducer();
    const auto frequency = enum_SensorFrequency(transducer->getSensorFrequency());
    const float gain = EsTransducerSetup::getSensorGain_value_fromIndex(transducer->getSensorGain());
    const float tvg = float(transducer->getTvgValue());
    // Metres per image are taken as the resolution times 25, so a resolution of 2 gives 50 m.
    const float metresPerImage = float(m_sampling_resolution * 25);
    const float range = RangeValueFromEnumCalculator::instance()->getValueInMeters(transducer->getRange(),
                                                                                    ScalesDepth_Meters);
    // The curve uses the minimum SNR less its power correction as its threshold, over the current
    // depth range.
    m_expected = TvgNamespace::calculateExpectedSignalAmplitudes(
        ExpectedPoints, range, float(m_measurement.minSnr - m_measurement.snrPowCorrection),
        float(m_measurement.noiseRmsForSnr), 1.0f, gain, tvg, frequency);
    // The best RMS with TVG removed at the depth of its sample; fillRmsRect draws it as the bar
    // height.
    m_rms_height = TvgNamespace::removeTvg(checkedInteger<unsigned>(m_measurement.bestRms),
                                           float(m_measurement.bestIndex) * metresPerImage / float(SamplesPerImage),
                                           tvg, frequency, gain);
    // A resolution of 0 gives no depth per sample: the test reaches the
    // whole image.
    m_max_depth_test_index = SamplesPerImage;
    if (m_sampling_resolution > 0) {
        // Example: a test depth of 50 m at resolution 2 gives 50 m per image, so the index is
        // SamplesPerImage, the whole image.
        const double index = diagnostics()->getBottomDetectionMaxDepthTest() / double(metresPerImage) * SamplesPerImage;
        m_max_depth_test_index = checkedInteger<int>(index);
    }
}

void EchoScopeWidget::resetInformationTexts()
{
    // Called on show, so values from an earlier session do not appear before the first header.
    for (QString& text : m_info)
        text = QLatin1String(NoText);
}

void EchoScopeWidget::resetPeak()
{
    m_peak_index = 0;
    // The bottom of the plot is amplitude 0, so drawDataLine replaces this start point with any
    // higher sample.
    m_peak_point = QPoint(0, plotGeometry().plotHeight);
}

// --------------------------------------------------------- signal range

void EchoScopeWidget::setDisplayed_Y_range(double millivolts)
{
    m_displayed_range = checkedInteger<int>(millivolts / double(MillivoltsPerCount));
    updateSignalRange();
}

void EchoScopeWidget::updateSignalRange()
{
    // The calculator rounds 0 to the range in millivolts up to a nice top; m_amplitude_top is that
    // top in counts and sets the y scale of every sample.
    m_calculator.setMinMaxPoints(0, float(m_displayed_range) * MillivoltsPerCount);
    m_amplitude_top = checkedInteger<unsigned>(double(m_calculator.niceMax() / MillivoltsPerCount));
    m_signal_range_btn->setButtonText(QString::number(double(m_calculator.niceMax()), 'f', m_calculator.decimals())
                                      + QStringLiteral(" mV"));
    scheduleImageUpdate();
}

void EchoScopeWidget::storeDisplayedRange()
{
    // Converted back to millivolts, the unit the local setting holds.
    localSettings()->setScopeRangeY(double(float(m_displayed_range) * MillivoltsPerCount));
}

void EchoScopeWidget::setAutoRange()
{
    if (m_last_peaks.size() < PeakHistoryLength)
        return;
    int sum = 0;
    for (int peak : qAsConst(m_last_peaks))
        sum += peak;
    const auto [smallest, largest] = std::minmax_element(m_last_peaks.cbegin(), m_last_peaks.cend());
    // The middle three peaks are averaged: 300, 400, 420, 450 and 900 give (2470 - 300 - 900) / 3
    // = 423.
    const int average = (sum - *smallest - *largest) / 3;
    if (average == 0)
        return;
    // Outside 50 to 90 % of the displayed range, the stored range becomes 1.2 times the average,
    // so with 1000 counts shown, 423 triggers it. Only the setting changes; m_displayed_range
    // follows only through setDisplayed_Y_range.
    if (average > 0.9 * m_displayed_range || average < 0.5 * m_displayed_range)
        localSettings()->setScopeRangeY(double(float(average) * MillivoltsPerCount * 1.2f));
}

// -------------------------------------------------------------- drawing

void EchoScopeWidget::scheduleImageUpdate()
{
    // Requests are dropped while the timer runs, but its timeout calls updateImage, so the latest
    // data is still drawn, at most once per interval after the first draw.
    if (m_image_timer->isActive() || !isVisible())
        return;
    updateImage();
    m_image_timer->start();
}

EchoScopeWidget::Plot EchoScopeWidget::plotGeometry() const
{
    Plot plot;
    plot.width = width();
    plot.height = height();
    // Example for 900 by 540: left margin 60, plot 840 wide and 504 high, bottom margin 36, so the
    // plot reaches the right edge.
    plot.left = plot.width / 15;
    plot.plotWidth = plot.width * 14 / 15;
    plot.plotHeight = plot.height * 14 / 15;
    plot.bottomMargin = plot.height / 15;
    return plot;
}

int EchoScopeWidget::sampleY(const Plot& plot, unsigned int value) const
{
    // With a zero top everything sits at the baseline, and there is no division by zero.
    if (m_amplitude_top == 0)
        return plot.plotHeight;
    // The top amplitude lies at y 0: plot height 504, top 1000 and value 250 give y 378, and
    // values above the top land above the plot.
    const qint64 scaled = qint64(unsigned(plot.plotHeight) * qint64(value) / m_amplitude_top);
    return int(plot.plotHeight - scaled);
}

int EchoScopeWidget::sampleX(const Plot& plot, int index, int start, int end)
{
    // The end - start samples are spread so that the first sits on the axis and the last at the
    // right edge.
    const int span = end - start - 1;
    if (span <= 0)
        return plot.left;
    return plot.left + int(qint64(plot.plotWidth) * (index - start) / span);
}

void EchoScopeWidget::updateImage()
{
    const Plot plot = plotGeometry();
    // The image is never null, even at zero size.
    m_image = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_image.fill(QColor(248, 248, 248));
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(m_axis_pen);
    painter.drawLine(plot.left, 0, plot.left, plot.plotHeight);
    painter.drawLine(plot.left, plot.plotHeight, plot.width, plot.plotHeight);
    QFont font = painter.font();
    font.setPixelSize(15);
    painter.setFont(font);

    EsTransducerSetup* transducer = currentTransducer();
    const int unit = setupRoot()->getSetupSetup()->getOptionsSetup()->getScalesDepth();
    float range = RangeValueFromEnumCalculator::instance()->getValueInMeters(transducer->getRange(), ScalesDepth_Meters);
    // Below 25 m only 100 samples per whole metre are shown, so 10.5 m gives 1000; from 25 m on,
    // the whole image is shown.
    m_displayed_samples = range < 25.0f ? 100 * int(range) : SamplesPerImage;
    // The range is converted only for the x labels; the sample positions do not depend on the
    // unit.
    if (unit == ScalesDepth_Feet)
        range /= 0.3048f;
    else if (unit == ScalesDepth_Fathoms)
        range /= 1.8288f;
    draw_Y_Scale(painter, plot);
    draw_X_Scale(range, painter, plot);
    displayAdditionalData(painter, plot);

    // Without samples, or without an amplitude scale to draw them against,
    // the picture is the empty frame.
    if (m_raw.isEmpty() || m_amplitude_top == 0)
        return;
    painter.save();
    // The RMS bar is drawn first so that the lines cover it.
    fillRmsRect(painter, plot, m_measurement.bestIndex, m_rms_height, m_first_sample, m_displayed_samples);
    // Must come before the raw line, which moves the peak; drawPeak reads the peak afterwards.
    resetPeak();
    if (m_data_type == Raw || m_data_type == Both)
        drawDataLine(painter, plot, m_raw, m_first_sample, m_displayed_samples, m_blue_pen, true);
    if (m_data_type == Filtered || m_data_type == Both) {
        drawDataLine(painter, plot, m_filtered, m_first_sample, m_displayed_samples, m_magenta_pen, false);
        drawMinSnrLevel(painter, plot);
    }
    if (m_data_type == Raw || m_data_type == Both)
        drawExpectedAmplitudes(painter, plot);
    painter.restore();
    drawPeak(painter, plot);
    drawNoiseAndSearchArea(painter, plot);
    drawTexts(painter, plot);
    painter.end();
    update();
}

void EchoScopeWidget::drawDataLine(QPainter& painter, const Plot& plot, const QByteArray& samples, int start, int end,
                                   const QPen& linePen, bool trackPeak)
{
    if (samples.isEmpty())
        return;
    painter.setPen(linePen);
    QPoint previous;
    for (int i = start; i < end; ++i) {
        const QPoint point(sampleX(plot, i, start, end), sampleY(plot, sampleAt(samples, i)));
        if (i != start)
            painter.drawLine(previous, point);
        previous = point;
        // Only samples from the starting index on count. A smaller y is a higher amplitude, and of
        // equal peaks the first one stays.
        if (trackPeak && i >= m_measurement.startingIndex && point.y() < m_peak_point.y()) {
            m_peak_point = point;
            m_peak_index = i;
        }
    }
}

void EchoScopeWidget::fillRmsRect(QPainter& painter, const Plot& plot, int index, unsigned int height, int first,
                                  int displayed)
{
    // Index 0, zero height or nothing displayed draws no bar.
    if (index == 0 || height == 0 || displayed <= 0)
        return;
    // The bar is a twentieth of the plot wide; it is green when the best index is also the bottom
    // index and yellow otherwise.
    const int x = plot.plotWidth * (index - first) / displayed + plot.left;
    const QColor colour = m_measurement.bottomIndex == index ? QColor(0, 255, 0, 80) : QColor(255, 222, 0, 80);
    painter.fillRect(QRect(QPoint(x, sampleY(plot, height)), QPoint(x + plot.plotWidth / 20 - 1, plot.plotHeight - 1)),
                     colour);
}

void EchoScopeWidget::drawMinSnrLevel(QPainter& painter, const Plot& plot)
{
    // Threshold less correction, clamped to 0 through 65535 and halved: 40.7 - 0.7 gives 40, drawn
    // at 20 counts.
    const quint16 level =
        convertMinSNR_toLevel(checkedInteger<quint16>(m_measurement.minSnr - m_measurement.snrPowCorrection));
    const int y = sampleY(plot, level);
    painter.setPen(m_dashed_magenta_pen);
    painter.drawLine(plot.left, y, plot.plotWidth, y);
}

void EchoScopeWidget::drawExpectedAmplitudes(QPainter& painter, const Plot& plot)
{
    // A curve needs two points, and last is used as a divisor.
    if (m_expected.size() < 2)
        return;
    painter.setPen(pen(Qt::cyan, 4));
    const int last = int(m_expected.size()) - 1;
    QPoint previous;
    for (int k = 0; k <= last; ++k) {
        // Points are spread evenly across the full width, whatever samples are displayed.
        const QPoint point(plot.left + (plot.width - 1 - plot.left) * k / last, sampleY(plot, m_expected[std::size_t(k)]));
        if (k)
            painter.drawLine(previous, point);
        previous = point;
    }
}

QPen EchoScopeWidget::qualityPen(bool bad, bool good) const
{
    // A bad result takes precedence over a good one.
    if (bad)
        return m_red_pen;
    return good ? m_green_pen : m_amber_pen;
}

void EchoScopeWidget::drawPeak(QPainter& painter, const Plot& plot)
{
    const int peak = sampleAt(m_raw, m_peak_index);
    // Each drawn image with samples, timer redraws included, adds one peak, and only the last five
    // are kept.
    m_last_peaks.append(peak);
    while (m_last_peaks.size() > PeakHistoryLength)
        m_last_peaks.removeFirst();
    const float millivolts = float(peak) * MillivoltsPerCount;
    EchoScopeSetup* limits = setupRoot()->getScopeSetup();
    // Peaks below the decent maximum are red, below the good maximum amber, and otherwise green,
    // so a stronger echo rates better.
    painter.setPen(millivolts < float(limits->getSignalMaxDecent()) ? m_red_pen
                   : millivolts < float(limits->getSignalMaxGood()) ? m_amber_pen
                                                                     : m_green_pen);
    painter.drawText(plot.left + 10, 30, QStringLiteral("Peak value: ") + QString::number(double(millivolts), 'f', 2)
                                              + QStringLiteral(" mV"));
    QPen marker = m_red_pen;
    marker.setWidth(5);
    painter.setPen(marker);
    painter.drawPoint(m_peak_point);
    marker.setWidth(1);
    marker.setStyle(Qt::DashDotLine);
    painter.setPen(marker);
    painter.drawLine(QPoint(plot.left, m_peak_point.y()), m_peak_point);
    painter.drawLine(m_peak_point, QPoint(m_peak_point.x(), plot.plotHeight));
}

int EchoScopeWidget::softwareGain() const
{
    // The gain divides; a received 0 counts as no gain.
    return std::max(1, currentTransducer()->getSoftwareGain());
}

void EchoScopeWidget::drawNoiseAndSearchArea(QPainter& painter, const Plot& plot)
{
    const int ph = plot.plotHeight;
    // Noise is scaled like a sample and divided by the software gain: plot 504, noise 200, top
    // 1000 and gain 2 give y 454. updateImage returns before reaching this when the top is 0.
    const int n = ph - int(qint64(ph) * m_measurement.noiseLevel / qint64(m_amplitude_top)) / softwareGain();
    const QColor shade(255, 0, 0, 30);
    painter.setPen(m_red_pen);
    painter.drawLine(plot.left, n, plot.width, n);
    painter.fillRect(QRect(QPoint(plot.left, n), QPoint(plot.width, ph)), shade);

    const int testY = ph - int(qint64(ph) * m_measurement.testNoiseLevel / qint64(m_amplitude_top));
    // The test noise line is not divided by the gain; it is green when self-test results are used
    // and red otherwise.
    QPen testPen = diagnostics()->getUseSelfTestResults() == 1 ? m_green_pen : m_red_pen;
    testPen.setDashPattern({3, 5});
    painter.setPen(testPen);
    painter.drawLine(plot.left, testY, plot.width, testY);

    // Positions here use end - first as the span, where sampleX uses one less.
    const int span = m_displayed_samples - m_first_sample;
    if (span > 0) {
        const auto xOf = [&](qint64 index) {
            return plot.left + int(qint64(plot.plotWidth) * (index - m_first_sample) / span);
        };
        const int start = xOf(m_measurement.startingIndex);
        painter.setPen(m_red_pen);
        painter.drawLine(start, ph, start, 0);
        // The shading covers the area below the noise line, left of the starting index and beyond
        // the maximum depth test index.
        painter.fillRect(QRect(QPoint(plot.left, 0), QPoint(start, n)), shade);
        const int testEnd = xOf(std::min<qint64>(m_max_depth_test_index, qint64(INT_MAX) / 2));
        painter.fillRect(QRect(QPoint(testEnd, 0), QPoint(plot.width, n)), shade);
        const int bottom = std::max(0, m_measurement.bottomIndex);
        painter.setPen(m_green_pen);
        const int bottomX = xOf(bottom);
        // The green lines bound the bottom detection window, from the bottom index to window-width
        // samples beyond it.
        const int windowX = xOf(qint64(bottom) + m_measurement.windowWidth);
        painter.drawLine(bottomX, ph, bottomX, 0);
        painter.drawLine(windowX, ph, windowX, 0);
    }
}

QStringList EchoScopeWidget::informationTexts() const
{
    QStringList texts;
    for (const QString& text : m_info)
        texts.append(text);
    return texts;
}

// A simulated echo must never pass for a measured depth.
QString EchoScopeWidget::depthText() const
{
    const QString simulated = diagnostics()->getSimulateDepth() != 0 ? QStringLiteral(" (SIMULATED)") : QString();
    return QStringLiteral("Depth: ") + QString::number(double(m_depth), 'f', 2) + QStringLiteral(" m") + simulated;
}

void EchoScopeWidget::drawTexts(QPainter& painter, const Plot& plot)
{
    EchoScopeSetup* limits = setupRoot()->getScopeSetup();
    // Noise in millivolts after the software gain, as the red line shows it.
    const float noise = float(m_measurement.noiseLevel) * MillivoltsPerCount / float(softwareGain());
    // Red above the decent limit, green at or below the good limit, amber in between.
    painter.setPen(qualityPen(noise > float(limits->getNoiseLevelDecent()), noise <= float(limits->getNoiseLevelGood())));
    painter.drawText(plot.left + 10, 60,
                     QStringLiteral("Noise value: ") + QString::number(double(noise), 'f', 2) + QStringLiteral(" mV"));
    // SNR is rated by its margin over the minimum: a best SNR of 18 dB with a minimum of 12 dB
    // gives 6.
    const double difference = m_measurement.bestSnr - m_measurement.minSnr;
    painter.setPen(qualityPen(difference < limits->getSnrDecentDiff(), difference >= limits->getSnrGoodDiff()));
    painter.drawText(plot.left + 10, 90,
                     QStringLiteral("SNR: ") + QString::number(m_measurement.bestSnr, 'f', 2) + QStringLiteral(" dB"));
    painter.setPen(m_blue_pen);
    // A setting of 1 shows the correction as not used instead of its value.
    const QString correction = diagnostics()->getBottomDetectionSnrPowCorrection() == 1
        ? QStringLiteral("Not Used")
        : QString::number(m_measurement.snrPowCorrection, 'f', 2) + QStringLiteral(" dB");
    painter.drawText(plot.left + 10, 120, QStringLiteral("SNR Correction: ") + correction);
    painter.drawText(plot.left + 10, 150, depthText());
}

void EchoScopeWidget::draw_X_Scale(float range, QPainter& painter, const Plot& plot)
{
    painter.setPen(m_axis_pen);
    // Eleven ticks at tenths of the depth range; each label is shifted left by about 5 px per
    // character to centre it.
    for (int i = 0; i <= 10; ++i) {
        const int x = plot.left + plot.plotWidth * i / 10;
        painter.drawLine(x, plot.plotHeight, x, plot.plotHeight + plot.bottomMargin / 3);
        const QString label = QString::number(double(float(i) * range / 10.0f), 'f', 1);
        painter.drawText(x - 5 * label.size(), plot.plotHeight + plot.bottomMargin * 25 / 30, label);
    }
}

void EchoScopeWidget::draw_Y_Scale(QPainter& painter, const Plot& plot)
{
    const float spacing = m_calculator.tickSpacing();
    // The !(spacing > 0) test also catches NaN; with a spacing of 0 the loop below would never
    // end.
    if (!(spacing > 0) || m_amplitude_top == 0)
        return;
    QPen grid = m_axis_pen;
    grid.setWidth(1);
    grid.setDashPattern({5, 10});
    const int decimals = m_calculator.decimals();
    // Tick values run from one spacing up to just below the nice top, so neither 0 nor the top
    // gets a label.
    for (int k = 1; float(k) * spacing < m_calculator.niceMax(); ++k) {
        const float v = float(k) * spacing;
        // The millivolt value is converted to counts and scaled as in sampleY.
        const int y = plot.plotHeight - int(float(plot.plotHeight) * (v / MillivoltsPerCount) / float(m_amplitude_top));
        painter.setPen(m_axis_pen);
        painter.drawLine(plot.left * 25 / 30, y, plot.left, y);
        if (m_grid_shown) {
            painter.setPen(grid);
            painter.drawLine(plot.left, y, plot.width, y);
        }
        painter.setPen(m_axis_pen);
        painter.drawText(5, y + 10, QString::number(double(v), 'f', decimals));
    }
}

void EchoScopeWidget::displayAdditionalData(QPainter& painter, const Plot& plot)
{
    if (!m_info_shown)
        return;
    const int w = plot.width;
    const int h = plot.height;
    // The panel covers the upper right, from 5/16 of the width down to half the height; rows are
    // h/16 high and start two rows down.
    painter.fillRect(QRect(QPoint(5 * w / 16, 0), QPoint(w - 1, h / 2 - 1)), QColor(245, 245, 255));
    const int r = h / 16;
    const int leftX = 5 * w / 16;
    const int rightX = 9 * w / 16;
    const int leftWidth = rightX - leftX;
    const int rightWidth = int(1.5 * leftWidth);
    const QString rows[6][2] = {
        {QStringLiteral("Frequency: ") + m_info[FrequencyText] + QStringLiteral(" kHz"),
         QStringLiteral("Sampling resolution: ") + m_info[ResolutionText] + QStringLiteral(" cm")},
        {QStringLiteral("Pulse width: ") + m_info[PulseWidthText] + QStringLiteral(" us"),
         QStringLiteral("Ultrasonic speed: ") + m_info[UltrasonicSpeedText] + QStringLiteral(" m/s")},
        {QStringLiteral("Power: ") + m_info[PowerText] + QStringLiteral(" %"),
         QStringLiteral("Measurement of 5V: ") + m_info[FiveVoltText] + QStringLiteral(" V")},
        {QStringLiteral("Gain: ") + m_info[GainText],
         QStringLiteral("Power supply: ") + m_info[SupplyText] + QStringLiteral(" V")},
        {QStringLiteral("Starting pos.: ") + m_info[StartingPositionText],
         QStringLiteral("Transmit DC voltage: ") + m_info[TransmitText] + QStringLiteral(" V")},
        {QStringLiteral("Nr. of samples: ") + m_info[SampleCountText],
         QStringLiteral("Measurment of 30V: ") + m_info[ThirtyVoltText] + QStringLiteral(" V")}};
    painter.setPen(m_axis_pen);
    for (int k = 0; k < 6; ++k) {
        const int top = (k + 2) * r;
        painter.drawText(QRect(leftX, top, leftWidth, r), Qt::AlignLeft | Qt::AlignVCenter, rows[k][0]);
        painter.drawText(QRect(rightX, top, rightWidth, r), Qt::AlignLeft | Qt::AlignVCenter, rows[k][1]);
    }
}

// ---------------------------------------------------------------- events

void EchoScopeWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // All drawing happens in updateImage; painting only copies the image.
    painter.setClipRect(event->rect());
    painter.drawImage(0, 0, m_image);
}

void EchoScopeWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Set directly rather than through setChannel, so no buffers swap; the channel comes from the
    // shared test screen setting.
    m_channel = testScreen()->getSensorChannelNumber();
    m_channel_btn->setButtonText(QString::number(m_channel + 1));
    updateConnectionsToTransducerSettings();
    emit scopeDisplayed(true);
    resetInformationTexts();
    announceScopeOpen(1);
    // Draws at once, without going through the redraw throttle.
    updateImage();
}

// The junction box sends the raw echo only while it knows the scope is open.
void EchoScopeWidget::announceScopeOpen(int open)
{
    testScreen()->setScopeScreenOpen(open);
    testScreen()->serializeSingleProperty(QStringLiteral("ScopeScreenOpen"));
}

void EchoScopeWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit scopeDisplayed(false);
    emit goBack();
    announceScopeOpen(0);
}

void EchoScopeWidget::mousePressEvent(QMouseEvent* event)
{
    const QPoint position = event->pos();
    const int w = width();
    const int bw = m_gain_btn->width();
    // Clicks on the button column are left to the buttons. Elsewhere, a click in the upper half
    // right of w/2 - bw toggles the information panel and any other click toggles the grid; with w
    // 900 and bw 150 that area runs from x 300 to 750.
    if (position.x() < w - bw) {
        if (position.y() < height() / 2 && position.x() > w / 2 - bw)
            m_info_shown = !m_info_shown;
        else
            m_grid_shown = !m_grid_shown;
        scheduleImageUpdate();
    }
    event->accept();
}

void EchoScopeWidget::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    // Each 120 of angle changes the range by a tenth: 1000 counts and one notch up give 1100.
    // Turning down shrinks it, never below MinimumDisplayedRange.
    m_displayed_range = std::max(MinimumDisplayedRange, m_displayed_range + delta * m_displayed_range / 1200);
    updateSignalRange();
    event->accept();
    // Restarted on every step, so the range is stored once the wheel has rested for the interval.
    m_range_store_timer.start();
    scheduleImageUpdate();
}
