/*
 * Turns each echosounder ping into depths, noise figures, echo images and alert states, and
 * publishes the selected channel once per sending-timer tick. measurementFromTransducer runs the
 * per-ping chain: clamp, software gain, optional Kalman filter, noise removal, TVG, bottom
 * detection, statistics and automatic gain. The results are stored in a per-transducer
 * Es_chanelMeasurementData record, and sendingTimerTimeout later reads the selected record to emit
 * depths, images and alerts. Records, measuring parameters, ping times, noise self-tests and
 * gain-noise maps are index-aligned lists, so a transducer id is also an index into them. The
 * transceivers or echosounders must be set before pings arrive; until then every ping is dropped
 * as unknown.
 */
#include "processing/es_datasender.h"

#include "alerts/exceedingconditionevaluator.h"
#include "autofunctions/esautofunctions.h"
#include "autofunctions/gainautofunction.h"
#include "transceiver/echosoundertransceivers.h"
#include "calibration/snrcalibrationcontroller.h"
#include "alerts/simpleconditionevaluator.h"
#include "alerts/valuewithinrangeconditionevaluator.h"
#include "hardware/i2c_led.h"
#include "logging/eshistorypoint.h"
#include "processing/bottomdetection.h"
#include "processing/channelnoiseselftest.h"
#include "processing/dataprocessing.h"
#include "processing/depthsimulator.h"
#include "processing/noisedetection.h"
#include "processing/noiseselftest.h"
#include "settings/applicationdatetime.h"
#include "settings/esalertsetup.h"
#include "settings/esauxsetup.h"
#include "settings/esautofunctionssetup.h"
#include "settings/esdataclass.h"
#include "settings/esdiagnosticssetup.h"
#include "settings/eskx40setup.h"
#include "settings/esoptionssetup.h"
#include "settings/esothersettings.h"
#include "settings/essetup.h"
#include "settings/essetupsetup.h"
#include "settings/estestscreensetup.h"
#include "settings/estransducerselectsetup.h"
#include "settings/estransducersetup.h"
#include "settings/esunitconverter.h"
#include "settings/unitenumerations.h"
#include "settings/noiseselftestcontainer.h"
#include "settings/noiseselftestresults.h"
#include "settings/snrcalibrationsetup.h"
#include "transceiver/es_transceiverbase.h"
#include "transceiver/es_transducerbase.h"
#include "transceiver/es_transducermeasuringparameters.h"
#include "transceiver/es_transducerparameters.h"

#include <QDateTime>
#include <QDebug>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {
// Sample value that the gain and offset steps leave untouched and that the reduced echo image
// writes as byte 255.
const unsigned int kMarker = 0xFFFFFFFFu;
// Each 16-bit sensor sample is clamped to this value as it arrives, before any gain is applied.
const unsigned int kClampLimit = 65278u;
const float kNoiseRms = 50.0f;
const float kNoBottom = -100.0f;
const int kOn = 0;
// End of the window the automatic gain searches; when no bottom is found, both window limits sit
// here.
const int kSampleLimit = 2500;
// SimulateDepth value for playing depths from a file; only in this state does the sending timer
// run at the speed-scaled interval.
const int kSimulationFromFile = 3;
const int kNoiseSelfTestRunning = 1;
const int kRawRecordSize = 5041;
// The TKA100 voltage readings are the kVoltageBytes bytes that start at this offset of the
// complete binary measurement.
const int kVoltageOffset = 28;
const int kVoltageBytes = 8;
// A higher power waits for this many pings before it reaches the detector; a lower power passes at
// once.
const int kPowerRaiseDelay = 3;
// Gain-noise maps hold indices 0 through this value; only the two ends come from the self-test,
// and the ones in between are interpolated.
const int kHighestGainIndex = 11;
const int kLedCommunicationFault = 60;
const int kLedHeld = 92;
const int kLedIdle = 28;
const int kLedBlinkMs = 150;
// Eight hours in milliseconds; after this much timer time a running depth simulation is switched
// off.
const int kEightHoursMs = 28800000;

// Every setting below is reached through the ESDataClass singleton, so these helpers read the
// current objects on each call instead of caching them.
ESSetup* setup()
{
    return ESDataClass::instance()->getESSetup();
}

ESDiagnosticsSetup* diagnostics()
{
    return setup()->getDiagnosticsSetup();
}

ESTestScreenSetup* testScreen()
{
    return setup()->getTestScreenSetup();
}

// Gives the largest value in the last fifth of the vector. For 10 samples, fifth is 2 and the
// maximum of the last two is returned; for fewer than 5 samples it returns 0.
unsigned int largestOfLastFifth(const std::vector<unsigned int>& v)
{
    const std::size_t fifth = v.size() / 5;
    // Also covers the empty vector, so max_element never gets an empty range.
    if (fifth == 0)
        return 0;
    return *std::max_element(v.end() - std::ptrdiff_t(fifth), v.end());
}

// Zero depths, marked invalid, with quality 0; this is published whenever there is no current
// measurement.
DepthValues noMeasurement()
{
    return DepthValues(0.0f, 0.0f, 0.0f, false, 0);
}
}

// ---------------------------------------------------------------- construction

ES_dataSender::ES_dataSender(QObject* parent)
    : QObject(parent)
    , m_sendingTimer(new QTimer(this))
    , m_watcher(new MeasurementFrequencyWatcher)
    , m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    // Example: with a base interval of 1000 ms and a simulation speed of 2, m_currentInterval
    // becomes 500 ms, but only a file simulation makes the timer use it.
    m_sendingTimer->setInterval(m_baseInterval);
    connect(m_sendingTimer, &QTimer::timeout, this, &ES_dataSender::sendingTimerTimeout);

    ESDiagnosticsSetup* diag = diagnostics();
    connect(diag, &ESDiagnosticsSetup::SimulationSpeedChanged, this, [this](double speed) {
        // A zero or negative speed is ignored, so the division below never divides by zero or
        // gives a negative interval.
        if (speed <= 0.0)
            return;
        m_currentInterval = int(m_baseInterval / speed);
        if (m_simulationState == kSimulationFromFile)
            m_sendingTimer->setInterval(m_currentInterval);
    });
    connect(diag, &ESDiagnosticsSetup::SimulateDepthChanged, this, &ES_dataSender::simulationStateChanged);

    // The watcher starts in the short-range class; appendMeasurementToFrequencyWatcher moves it on
    // once pings show the real range.
    m_watcher->init(true, MeasurementFrequencyWatcher::ShortRange);
    m_sendingTimer->start();

    // The evaluators must exist before the single-shot below and the alert slots run, because both
    // dereference them.
    createAlertEvaluators();

    m_depthSimulator = new DepthSimulator(this);
    connect(m_depthSimulator, &DepthSimulator::simulationStateChanged, this, &ES_dataSender::simlationStateChangedSlot);

    createNoiseSelfTests();
    connect(diag, &ESDiagnosticsSetup::NoiseSelfTestChanged, this, &ES_dataSender::changeNoiseSelfTestStatus);
    // A test lives on its channel's pings: without them (pinging switched
    // off, by hand or by standby) it would never end.
    ESTestScreenSetup* screen = testScreen();
    // A pinging value of 1 means switched off: the test on that channel is cancelled, and
    // cancelRunningNoiseSelfTests cancels every test still running, not only that channel's.
    connect(screen, &ESTestScreenSetup::Ch1PingingOnChanged, this, [this](int on) {
        if (on == 1 && m_channelTests.value(0) && m_channelTests.value(0)->isTestRunning())
            cancelRunningNoiseSelfTests();
    });
    connect(screen, &ESTestScreenSetup::Ch2PingingOnChanged, this, [this](int on) {
        if (on == 1 && m_channelTests.value(1) && m_channelTests.value(1)->isTestRunning())
            cancelRunningNoiseSelfTests();
    });

    createSnrCalibrationController();
    ESAutoFunctions::installInDataRoot();

    ESAlertSetup* alerts = setup()->getAlertSetup();
    // A second after construction, the shallow and deep alert texts are built from the stored
    // limits; after that, each limit change rebuilds its text.
    QTimer::singleShot(1000, this, [this, alerts] {
        setAlertShallowWaterText(alerts->getAlarmShallow());
        setAlertDeepWaterText(alerts->getAlertDeep());
    });
    connect(alerts, &ESAlertSetup::AlarmShallowChanged, this, &ES_dataSender::setAlertShallowWaterText);
    connect(alerts, &ESAlertSetup::AlertDeepChanged, this, &ES_dataSender::setAlertDeepWaterText);
}

ES_dataSender::~ES_dataSender() = default;

// The controller reads its settings from the setup objects passed here. Its request to reset
// bottom detection is routed to invalidateMeasurementData, which clears the depths and detector
// state of the channel it names.
void ES_dataSender::createSnrCalibrationController()
{
    ESSetup* root = setup();
    m_snrCalibration = new SnrCalibrationNamespace::SnrCalibrationController(
        root->getSnrCalibSetup(), root->getSetupSetup()->getTransducerSelectSetup(), root->getDiagnosticsSetup(),
        root->getAutoFunctionsSetup()->getGainSetup(), root->getSetupSetup()->getOptionsSetup(),
        root->getTestScreenSetup(), this);
    connect(m_snrCalibration, &SnrCalibrationNamespace::SnrCalibrationController::resetBottomDetectionAlgorithm, this,
            &ES_dataSender::invalidateMeasurementData);
    // A calibration does not survive standby: its set-up would stay in place.
    connect(root->getKX40Setup(), &ESKX40Setup::SystemInNormalOrStandbyModeChanged, this, [this](int mode) {
        // Mode 1 is standby here; any other mode leaves a running calibration alone.
        if (mode == 1)
            m_snrCalibration->interruptCalibration();
    });
}

// Builds the depth alerts, the depth band and the communication alerts, and keeps their limits
// tied to the alert and AUX settings.
void ES_dataSender::createAlertEvaluators()
{
    ESAlertSetup* alerts = setup()->getAlertSetup();
    ESAUXSetup* aux = setup()->getAUXSetup();
    const QString depthCondition = QStringLiteral("DepthMeasurement");

    m_shallowWater.reset(new ExceedingConditionEvaluator(QStringLiteral("AlarmShallow"), depthCondition, false, true, nullptr));
    m_deepWater.reset(new ExceedingConditionEvaluator(QStringLiteral("AlertDeep"), depthCondition, true, true, nullptr));
    // Both depth limits switch off when their limit is zero and change state only after 4
    // evaluations in the new state, so a single stray depth cannot raise or clear them.
    for (ExceedingConditionEvaluator* limit : {m_shallowWater.get(), m_deepWater.get()}) {
        limit->setDeactivateOnZeroCondition(true);
        limit->setStateChangedCounterLimit(4);
    }
    m_shallowWater->setConditionLimit(float(alerts->getAlarmShallow()));
    m_deepWater->setConditionLimit(float(alerts->getAlertDeep()));
    // The connection's context is the evaluator itself, so the update stops when the evaluator is
    // destroyed.
    connect(alerts, &ESAlertSetup::AlarmShallowChanged, m_shallowWater.get(),
            [this](double v) { m_shallowWater->setConditionLimit(float(v)); });
    connect(alerts, &ESAlertSetup::AlertDeepChanged, m_deepWater.get(),
            [this](double v) { m_deepWater->setConditionLimit(float(v)); });

    // The band is no alert of its own; it is read by name where it is used.
    m_depthBand.reset(new ValueWithinRangeConditionEvaluator(QStringLiteral("ShallowDeepLimit"), depthCondition, false, nullptr));
    // The band's condition is being outside the range from the shallow limit to the deep limit.
    m_depthBand->setInsideTheRange(false);
    m_depthBand->setRangeLowerLimit(float(aux->getShallowLimit()));
    m_depthBand->setRangeUpperLimit(float(aux->getDeepLimit()));
    m_depthBand->setStateChangedCounterLimit(4);
    connect(aux, &ESAUXSetup::ShallowLimitChanged, m_depthBand.get(),
            [this](double v) { m_depthBand->setRangeLowerLimit(float(v)); });
    connect(aux, &ESAUXSetup::DeepLimitChanged, m_depthBand.get(),
            [this](double v) { m_depthBand->setRangeUpperLimit(float(v)); });

    // These three are set only by explicit state changes from the ping, sensor-check and
    // depth-alert code, never by evaluating a value.
    m_bottomLost.reset(new SimpleConditionEvaluator(QStringLiteral("AlertBottomLost"), depthCondition, nullptr));
    m_sensorCommunication.reset(new SimpleConditionEvaluator(QStringLiteral("AlertSystemFailure"),
                                                             QStringLiteral("SensorCommunication"), nullptr));
    m_sensorMuted.reset(new SimpleConditionEvaluator(QStringLiteral("AlertSystemInternalFailure"),
                                                     QStringLiteral("SensorMuted"), nullptr));
}

// For each of the two channels, builds a low- and a high-frequency NoiseSelfTest on its transducer
// and stored results, and wraps them in a ChannelNoiseSelfTest. Its calculator, raw map and
// filtered map are appended at the same index, so channel index c selects all of them.
void ES_dataSender::createNoiseSelfTests()
{
    ESTransducerSelectSetup* select = setup()->getSetupSetup()->getTransducerSelectSetup();
    ESOptionsSetup* options = setup()->getSetupSetup()->getOptionsSetup();
    NoiseSelfTestContainer* results = setup()->getNoiseSelfTest();
    const QList<EsTransducerSetup*> transducers{select->getTransducerSetup1(), select->getTransducerSetup2()};
    const QList<QPair<NoiseSelfTestResults*, NoiseSelfTestResults*>> stored{
        {results->getNoiseTestResultsCh1FreqLow(), results->getNoiseTestResultsCh1FreqHigh()},
        {results->getNoiseTestResultsCh2FreqLow(), results->getNoiseTestResultsCh2FreqHigh()}};
    for (int ch = 0; ch < 2; ++ch) {
        m_signalNoiseCalculators.append(SignalNoiseCalculator());
        auto* low = new NoiseSelfTest(ch + 1, transducers[ch], options, stored[ch].first, this);
        auto* high = new NoiseSelfTest(ch + 1, transducers[ch], options, stored[ch].second, this);
        auto* channelTest = new ChannelNoiseSelfTest(low, high, transducers[ch], options, this);
        m_channelTests.append(channelTest);
        m_rawMaps.append(GainNoiseMap());
        m_filteredMaps.append(GainNoiseMap());
        // The maps are filled at once from the stored results, so noise removal has self-test
        // levels even before a new test runs.
        updateGainNoiseMaps(ch);
        // Only a test that completes rebuilds its channel's maps; a cancelled test leaves the
        // earlier results in use.
        connect(channelTest, &ChannelNoiseSelfTest::testFinished, this, [this, ch](bool canceled) {
            noiseSelfTestFinished(canceled);
            if (!canceled)
                updateGainNoiseMaps(ch);
        });
    }
}

// The same clock drives ping times, silence checks and the watcher; re-initialising the watcher
// drops measurements it timed with the earlier clock.
void ES_dataSender::setClock(std::function<qint64()> clock)
{
    m_clock = clock;
    m_watcher->setClock(std::move(clock));
    m_watcher->init(true, m_rangeClass);
}

void ES_dataSender::setEchosounders(EchosounderTransceivers* echosounders)
{
    // The record and parameter lists are built from the transducers in the order they are
    // returned, and that order fixes which index each transducer id maps to.
    m_transceivers = echosounders->transceivers();
    setTransducersList(echosounders->getAllAvailableTransducers());
}

void ES_dataSender::setTransceivers(const QList<ES_transceiverBase*>& transceivers)
{
    // Transducers are collected transceiver by transceiver, in list order, so the first
    // transceiver's transducers get the lowest indices.
    m_transceivers = transceivers;
    QList<ES_transducerBase*> transducers;
    for (ES_transceiverBase* transceiver : transceivers)
        transducers += transceiver->getAvailableTransducers();
    setTransducersList(transducers);
}

void ES_dataSender::setTransducersList(const QList<ES_transducerBase*>& transducers)
{
    // For each transducer, a record, a ping time and a measuring-parameters object are appended at
    // the same index. A second call appends further entries rather than replacing the earlier
    // ones.
    m_transducers = transducers;
    for (ES_transducerBase* transducer : transducers) {
        Es_chanelMeasurementData record;
        record.setTransducerId(transducer->transducerID());
        record.setMeasurementChannel(transducer->hardwareAddress().channelNumber());
        m_records.append(record);
        m_lastPingTimes.append(0);
        m_parameters.append(new ES_transducerMeasuringParameters(this));
    }
}

ES_transducerMeasuringParameters* ES_dataSender::measuringParameters(int channelIndex) const
{
    // Gives nullptr for an index outside the list, instead of failing.
    return m_parameters.value(channelIndex, nullptr);
}

EsTransducerSetup* ES_dataSender::transducerSetup(int channelIndex) const
{
    ESTransducerSelectSetup* select = setup()->getSetupSetup()->getTransducerSelectSetup();
    // Index 1 selects the second transducer setup; every other index, negative ones included,
    // selects the first.
    return channelIndex == 1 ? select->getTransducerSetup2() : select->getTransducerSetup1();
}

int ES_dataSender::recordIndexOf(int transducer_id) const
{
    // Linear search for the first record carrying this id; -1 tells callers the id is unknown.
    for (int i = 0; i < m_records.size(); ++i) {
        if (m_records[i].transducerId() == transducer_id)
            return i;
    }
    return -1;
}

void ES_dataSender::setCurrentChannelMeasurementData(int transducer_id)
{
    const int index = recordIndexOf(transducer_id);
    // An unknown id leaves the current record as it was.
    if (index >= 0)
        m_currentRecord = index;
}

// ---------------------------------------------------------------- sample helpers

void ES_dataSender::multiplyWithSoftwareGain(std::vector<unsigned int>& samples, int gain)
{
    // The gain is applied to every sample, including zeros, except marker samples, which must stay
    // recognisable as markers.
    for (unsigned int& sample : samples) {
        if (sample != kMarker)
            sample *= unsigned(gain);
    }
}

void ES_dataSender::removeMeasurementOffset(std::vector<unsigned int>& samples, unsigned int offset)
{
    // Leading zero samples are left as they are; the offset is subtracted from the first non-zero
    // sample onward, skipping markers.
    auto first = std::find_if(samples.begin(), samples.end(), [](unsigned int s) { return s != 0; });
    for (auto it = first; it != samples.end(); ++it) {
        if (*it != kMarker)
            *it -= offset;
    }
}

unsigned int ES_dataSender::getNonZeroMin(const std::vector<unsigned int>& samples)
{
    // Only zeros before the first non-zero sample are skipped, so a zero later in the vector is
    // still returned as the minimum. Returns 0 when the vector is empty or all zero.
    auto first = std::find_if(samples.begin(), samples.end(), [](unsigned int s) { return s != 0; });
    if (first == samples.end())
        return 0;
    return *std::min_element(first, samples.end());
}

void ES_dataSender::extractSignificantBytesFromEchoData(const std::vector<unsigned int>& echo, float snr)
{
    // Without a current record there is nothing to store the image in.
    if (m_currentRecord < 0)
        return;
    Es_chanelMeasurementData& record = currentRecord();
    const ES_transducerMeasuringParameters* parameters = m_parameters.value(m_currentRecord, nullptr);
    const int resolution = parameters ? parameters->SamplingResolution() : 0;
    // Without a sampling resolution no sample can be placed in depth.
    const int n = resolution > 0 ? int(record.range() * 100.0f / float(resolution)) : 0;
    QByteArray reduced;
    if (n > 0) {
        // Every step-th sample is kept, so the image has about 500 bytes; for n = 1000 the step is
        // 2.
        int step = n / 500;
        if (step < 1) {
            qDebug() << "es_datasender L 255, something is wrong";
            step = 1;
        }
        // The scale rises as the SNR falls. An SNR of 23 gives 10^(20/20) / 80 = 0.125, so a
        // sample of 1000 becomes byte 125.
        const float factor = float(std::pow(10.0f, (43.0f - snr) / 20.0f)) / 80.0f;
        reduced.reserve(n / step + 1);
        // The loop also stops at the end of the echo vector, so a range longer than the samples
        // cannot read past them.
        for (int i = 0; i < n && std::size_t(i) < echo.size(); i += step) {
            const unsigned int v = echo[std::size_t(i)];
            if (v == kMarker) {
                reduced.append(char(255));
                continue;
            }
            const float scaled = float(v) * factor;
            // Bytes are capped at 254 so that 255 stays reserved for markers; infinite or NaN
            // values are capped as well.
            reduced.append(char(scaled >= 254.0f || !std::isfinite(scaled) ? 254u : unsigned(scaled)));
        }
    }
    // An empty image is stored when n is zero, and sendImages then skips the Ech buffer.
    record.setReducedMeasurementData(reduced);
}

// ---------------------------------------------------------------- per-ping chain

void ES_dataSender::measurementFromTransducer(std::vector<unsigned short> sensor_data, int transducer_id)
{
    // The transducer id is used directly as the index into the parameters, the channel tests and
    // the records, so all three must hold it.
    const int c = transducer_id;
    if (c < 0 || c >= m_parameters.size() || c >= m_channelTests.size() || recordIndexOf(c) < 0) {
        qDebug() << "Ping of an unknown transducer dropped:" << transducer_id;
        return;
    }
    std::vector<unsigned int> samples(sensor_data.size());
    // Clamping happens before any gain, so the software gain multiplies values no larger than
    // kClampLimit.
    std::transform(sensor_data.begin(), sensor_data.end(), samples.begin(),
                   [](unsigned short s) { return std::min<unsigned int>(s, kClampLimit); });

    ES_transducerMeasuringParameters& parameters = *m_parameters[c];
    // The transducer's own parameters, when it has them, overwrite the ones reported through
    // sensorParametersUpdated.
    if (ES_transducerParameters* own = m_transducers[c]->transducerParameters()) {
        parameters.copyPropertiesFrom(own->transducerMeasuringParameters());
        // The serial transceiver never reports its parameters back, so the
        // range index (where the search for the bottom starts) comes with them.
        parameters.changeRangeFromEnum(own->transducerMeasuringParameters()->rangeIndex());
    }
    // Marks the ping as a measurement and times it before processing, so a silence check during
    // the work below still sees this ping.
    noteMeasurement(c);

    int gainIndex = 0;
    unsigned int sampleCeiling = 0;
    // gainIndex and sampleCeiling are outputs; they pick the self-test noise level and bound the
    // calculated noise.
    const float gain = applySoftwareGain(samples, c, gainIndex, sampleCeiling);

    ESDiagnosticsSetup* diag = diagnostics();
    // kOn is 0, so a value of 0 switches the Kalman filter on; the filter starts just after the
    // first sample position.
    const bool kalman = diag->getBottomDetectionKalmanFilter() == kOn;
    DataProcessing filters;
    const std::vector<unsigned int> filtered =
        kalman ? filters.kalmanFilter_1(samples, unsigned(parameters.StartingPositionOfSamples() + 1)) : samples;

    // From here on, currentRecord() refers to this transducer's record; the later helpers rely on
    // that.
    setCurrentChannelMeasurementData(c);
    Es_chanelMeasurementData& record = currentRecord();
    const QDateTime local = ApplicationDateTime::currentDateTime_LocPreffered();
    record.setSignalOffset(0);
    record.setReceivedDateStamp(local.toString(QStringLiteral("dd-MM-yyyy")));
    record.setReceivedTimeStamp(local.toString(QStringLiteral("hh-mm-ss-zzz")));
    // The record's complete vector is the working copy: noise removal and TVG change it in place,
    // while `filtered` keeps the values before them.
    record.setCompleteMeasurementVector(filtered);

    unsigned int calculatedNoise = 0;
    // Noise must come off before TVG, because the removed level is measured on the unamplified
    // samples.
    const unsigned int noiseRemoved = removeNoise(filtered, c, gainIndex, sampleCeiling, calculatedNoise);

    const int resolution = parameters.SamplingResolution();
    const auto frequency = enum_SensorFrequency(parameters.Frequency());
    const float tvg = float(transducerSetup(c)->getTvgValue());
    TvgNamespace::applyTvgToMeasurement_3(record.getCompleteMeasurementVectorRef(), resolution, tvg, frequency, gain);

    BottomDetection* detector = BottomDetection::instance(c + 1);
    detector->setNoiseRMS(kNoiseRms);
    detector->setNoiseLevel(int(noiseRemoved));
    // The ping counts as all noise when the calculated level reaches half the sample ceiling.
    detector->setPingAllNoise(calculatedNoise >= sampleCeiling / 2u);
    detector->setBlankingDistanceInSamples(parameters.StartingPositionOfSamples() + 1);
    detector->setChannel(c + 1);

    // Sets the minimum SNR, and the power when it may change, before the detector's power
    // correction is read.
    const float minSnr = passMinSnrAndPower(c);
    const float snrCorrection = detector->getSnrPowerCorrection();
    record.setSnrPowerCorrection(snrCorrection);
    record.setMinSnr(minSnr);

    const double maxDepth = diag->getBottomDetectionMaxDepthTest();
    // The cut applies only when the full sample count would reach past the maximum test depth.
    // With a resolution of 4 and a maximum of 50, 25 × 4 = 100 > 50, so samples beyond index 50 ×
    // 100 / 4 = 1250 are cut.
    if (25.0 * resolution > maxDepth && resolution > 0) {
        const int cutOff = int(maxDepth * 100.0 / resolution);
        qDebug() << "CUT OFF INDEX: " << cutOff;
        record.cutOffSamplesAboveIndex(cutOff);
    }
    // Must follow setCurrentChannelMeasurementData, because it reads the current record's
    // transducer id.
    setSearchLimits(parameters);

    // Detection reads the complete vector as processed, together with the raw gained samples.
    const PingDepth depth = detectDepth(samples, c, calculatedNoise);
    keepStatistics(depth, samples, c, noiseRemoved, snrCorrection);
    runAutomaticFunctions(depth, samples, c);

    record.setCalculatedStartingIndex(detector->getStartingIndex());
    record.setBottomIndex(detector->getLastCalculatedBottomIndex());
    record.setBottomDetectionWindowWidth(detector->getLastCalculatedWindowWidth());
    record.setFilteredMeasurementVector(detector->getFilteredVectorRef());
    // A bottom the detector is about to lose does not count as found; this flag also gates the
    // depth alerts and the validity of the published depth.
    m_bottomOk = detector->isBottomDetected() && detector->getAboutToLoseBottomCounter() == 0;

    const int cutOut = diag->getNoiseDetectionCutOutBegining();
    // A value of 0 always cuts out the signal in front of the starting index; a value of 1 cuts it
    // only from range index 4 upward.
    if (cutOut == 0 || (cutOut == 1 && parameters.rangeIndex() >= 4))
        record.cutOutSignal_InFrontOf_CalculatedStartingIndex();
    // The range is set before the image is reduced, because the reduction reads it to find the
    // sample count.
    record.setRange(parameters.range());

    if (diag->getNoiseDetectionDisplayNoiseRemoval() == kOn) {
        // With noise removal shown, the image comes from the processed vector; otherwise TVG is
        // applied to a copy of the filtered samples that still holds its noise.
        extractSignificantBytesFromEchoData(record.getCompleteMeasurementVectorRef(), minSnr - snrCorrection);
    } else {
        std::vector<unsigned int> echo = filtered;
        TvgNamespace::applyTvgToMeasurement_3(echo, resolution, tvg, frequency, gain);
        extractSignificantBytesFromEchoData(echo, minSnr - snrCorrection);
    }

    // Each channel keeps its own depths: a ping of the other channel must
    // never change what the selected one publishes. A bottom kept without
    // its echo this ping is the last one, not a depth of now: it goes out
    // as no depth.
    const bool wasValid = record.depthValues().isValid();
    record.setDepthValues(DepthValues(depth.transducer, depth.keel, depth.surface, depth.valid && m_bottomOk,
                                      detector->getBottomQuality()));
    // A lost bottom is told at once: waiting for the next second's hand-over
    // would keep the old depth valid in the sentences for a second more.
    if (wasValid && !record.depthValues().isValid() && selectedRecords().contains(m_currentRecord)
        && !m_depthSimulator->isDepthSimulationOn())
        emit depthLost(record.transducerId());
    // The voltage bytes come from the last complete binary measurement stored for this record,
    // which may be from an earlier ping.
    emit TKA100_voltageMeasurements(record.getCompleteBinaryMeasurement().mid(kVoltageOffset, kVoltageBytes));
}

// Records the ping for the silence checks. Outside a file simulation, it also clears the
// communication problem count, sets communication to normal and feeds the frequency watcher.
void ES_dataSender::noteMeasurement(int c)
{
    m_measurementFlag = true;
    // The caller has already checked that this id has a record, so the index is never -1 here.
    m_lastPingTimes[recordIndexOf(c)] = now();
    if (m_simulationState == kSimulationFromFile)
        return;
    m_problemCounter = 0;
    m_sensorCommunication->setConditionStateNormal(true);
    appendMeasurementToFrequencyWatcher(c);
    // Pings arriving at the wrong rate invalidate the depths of every channel.
    if (!m_watcher->isFrequencyOk())
        invalidateMeasurementData(-1);
}

float ES_dataSender::applySoftwareGain(std::vector<unsigned int>& samples, int c, int& gainIndex,
                                       unsigned int& sampleCeiling)
{
    // The ceiling starts at the 16-bit maximum and widens with the software gain.
    sampleCeiling = 0xFFFFu;
    const int sensorGain = m_parameters[c]->Gain();
    float g = EsTransducerSetup::getSensorGain_value_fromIndex(sensorGain);
    gainIndex = EsTransducerSetup::getCombinedGainIndex_from_SensorGainIndex(sensorGain);
    EsTransducerSetup* transducer = transducerSetup(c);
    const int softwareGain = transducer->getSoftwareGain();
    // The software gain replaces the sensor gain only when the sensor gain value is about 1
    // (within 0.1). For a software gain of 4, the samples are multiplied by 4, the ceiling becomes
    // 0x3FFFC and the returned gain is 4.
    if (std::fabs(g - 1.0f) < 0.1f && softwareGain != 1) {
        gainIndex = transducer->getCombinedGain();
        multiplyWithSoftwareGain(samples, softwareGain);
        sampleCeiling *= unsigned(std::max(softwareGain, 1));
        g *= float(softwareGain);
    }
    // The returned gain is the total gain applied, and TVG takes it into account.
    return g;
}

unsigned int ES_dataSender::removeNoise(const std::vector<unsigned int>& filtered, int c, int gainIndex,
                                        unsigned int sampleCeiling, unsigned int& calculated)
{
    ESDiagnosticsSetup* diag = diagnostics();
    if (!m_noiseDetection)
        m_noiseDetection.reset(new NoiseDetection);
    // Held within the samples' own range, which the software gain widens: a
    // saturated ping keeps a high level instead of wrapping to almost none,
    // and a ping loud all through stays noise, not a field of echoes.
    calculated = NoiseDetection::scaledNoiseLevel(m_noiseDetection->calculateNoiseLevel(filtered),
                                                  diag->getNoiseDetectionMultiplyingFactor(), sampleCeiling);

    // The self-test map must match the samples: the filtered map is used when the Kalman filter is
    // on, the raw map otherwise.
    const GainNoiseMap& maps = diag->getBottomDetectionKalmanFilter() == kOn ? m_filteredMaps[c] : m_rawMaps[c];
    const QMap<int, int> levels = maps.value(enum_SensorFrequency(m_parameters[c]->Frequency()));
    unsigned int testLevel = 0;
    unsigned int removed = calculated;
    // Without a stored level for this gain index, the test level stays 0 and only the calculated
    // noise is removed.
    if (levels.contains(gainIndex)) {
        testLevel = unsigned(levels.value(gainIndex)) & 0xFFFFu;
        if (diag->getUseSelfTestResults() == 0)
            removed = std::max(calculated, testLevel);
    }
    Es_chanelMeasurementData& record = currentRecord();
    record.setNoiseRms(kNoiseRms);
    record.setNoiseLevels(int(calculated), int(testLevel));
    record.substractNoise(removed);
    return removed;
}

bool ES_dataSender::anyNoiseSelfTestRunning() const
{
    return std::any_of(m_channelTests.begin(), m_channelTests.end(),
                       [](const ChannelNoiseSelfTest* test) { return test->isTestRunning(); });
}

// Chooses the minimum SNR for the frequency in use and passes it to the detector, then passes the
// power only as the raise delay allows. The SNR is returned for the record.
float ES_dataSender::passMinSnrAndPower(int c)
{
    EsTransducerSetup* transducer = transducerSetup(c);
    float minSnr = float(transducer->getSensorFrequency() == transducer->getSensorFrequencyLow()
                             ? transducer->getLowFreqMinSnr()
                             : transducer->getHighFreqMinSnr());
    int power = transducer->getPowerPercentage();
    // A file simulation uses a fixed minimum SNR of 20 and full power.
    if (diagnostics()->getSimulateDepth() == kSimulationFromFile) {
        minSnr = 20.0f;
        power = 100;
    }
    BottomDetection* detector = BottomDetection::instance(c + 1);
    detector->setMinSNR(minSnr);
    // The self-test's silent and full-power phases are no bottom searches:
    // their power never reaches detection, so the power in use before the
    // test still holds when it ends or is cancelled.
    if (anyNoiseSelfTestRunning())
        return minSnr;
    int& applied = m_appliedPowerPercentages[c];
    int& counter = m_powerChangeCounters[c];
    if (power == applied)
        return minSnr;
    // A lower power passes at once; a higher one must differ for more pings than kPowerRaiseDelay.
    // From 50 % to 80 %, the counter reaches 1, 2, 3 and then 4, so the raise passes on the fourth
    // ping.
    bool pass = power < applied;
    if (!pass && ++counter > kPowerRaiseDelay)
        pass = true;
    if (pass) {
        detector->setSensorPowerPercentage(float(power));
        counter = 0;
        applied = power;
    }
    return minSnr;
}

void ES_dataSender::setSearchLimits(const ES_transducerMeasuringParameters& parameters)
{
    // The detector instance is chosen from the current record's transducer id plus 1, matching the
    // c + 1 used elsewhere.
    const int channel = m_records[m_currentRecord].transducerId() + 1;
    BottomDetection* detector = BottomDetection::instance(channel);
    const int resolution = parameters.SamplingResolution();
    // During calibration, the search is held between the calibration's shallow and deep limits,
    // converted to indices as metres × 100 / resolution.
    if (m_snrCalibration->useBottomLimits() && resolution > 0) {
        const float shallow = m_snrCalibration->getBottomShallowLimit(channel);
        const float deep = m_snrCalibration->getBottomDeepLimit(channel);
        qDebug() << "Shallow - deep: " << shallow << deep;
        detector->forceSetFinalIndex(int(deep * 100.0f / float(resolution)));
        detector->forceSetStartingIndex(int(shallow * 100.0f / float(resolution)));
        return;
    }
    // -1 leaves the final index to the detector.
    detector->forceSetFinalIndex(-1);
    const int blanking = diagnostics()->getBottomDetectionBlankingAsStartIndex();
    // A value of 0 always starts the search after the blanking; a value of 1 does so only up to
    // range index 2. Otherwise, or when the start position is 0, -1 leaves the start to the
    // detector.
    const bool blankingStart = blanking == 0 || (blanking == 1 && parameters.rangeIndex() <= 2);
    const int start = parameters.StartingPositionOfSamples();
    detector->forceSetStartingIndex(blankingStart && start > 0 ? start + 1 : -1);
}

void ES_dataSender::feedNoiseSelfTest(const std::vector<unsigned int>& samples, int c, unsigned int calculatedNoise)
{
    // The test is fed the Kalman-filtered peak and the raw peak of the last fifth of the ping, and
    // both peaks are also given in millivolts.
    DataProcessing filters;
    const std::vector<unsigned int> filtered =
        filters.kalmanFilter_1(samples, unsigned(m_parameters[c]->StartingPositionOfSamples() + 1));
    const unsigned int k = largestOfLastFifth(filtered);
    const unsigned int n = largestOfLastFifth(samples);
    m_channelTests[c]->currentTest()->addValues(float(calculatedNoise) * m_countToMillivolt,
                                                m_countToMillivolt * float(k), int(k), int(n));
}

ES_dataSender::PingDepth ES_dataSender::detectDepth(const std::vector<unsigned int>& samples, int c,
                                                    unsigned int calculatedNoise)
{
    PingDepth depth;
    // While its own channel is under test, a ping feeds the test and gives no depth.
    if (m_channelTests[c]->isTestRunning()) {
        feedNoiseSelfTest(samples, c, calculatedNoise);
        return depth;
    }
    // A test on the other channel also suppresses detection here; this relies on exactly two
    // channel tests.
    if (m_channelTests[1 - c]->isTestRunning())
        return depth;
    const ES_transducerMeasuringParameters& parameters = *m_parameters[c];
    Es_chanelMeasurementData& record = currentRecord();
    const float d = BottomDetection::instance(c + 1)->getBottomDepthInMeters(
        record.getCompleteMeasurementVectorRef(), samples, parameters.SamplingResolution(), parameters.PulseWidth(),
        parameters.UltrasonicSpeed(), parameters.Frequency());
    // A negative result is kept as the transducer depth but stays invalid, so the keel and surface
    // depths keep their defaults.
    if (d < 0.0f) {
        depth.transducer = d;
        return depth;
    }
    EsTransducerSetup* transducer = transducerSetup(c);
    // Rounded down to a tenth of a metre. With 12.37, an offset of 0.5 and a draft of 1.2, this
    // gives 12.3 below the transducer, 11.8 below the keel and 13.0 below the surface.
    depth.transducer = std::floor(d * 10.0f) / 10.0f;
    depth.keel = depth.transducer - float(transducer->getOffset());
    depth.surface = depth.transducer + float(transducer->getDraft()) - float(transducer->getOffset());
    depth.valid = true;
    return depth;
}

void ES_dataSender::keepStatistics(const PingDepth& depth, const std::vector<unsigned int>& samples, int c,
                                   unsigned int noiseRemoved, float snrCorrection)
{
    // Updates the per-channel bottom flag, which updateLeds reads.
    m_bottomDetected[c] = depth.valid;
    BottomDetection* detector = BottomDetection::instance(c + 1);
    Es_chanelMeasurementData& record = currentRecord();
    unsigned int signal = 0;
    if (depth.valid) {
        const int w = detector->getLastCalculatedWindowWidth();
        const int b = detector->getLastCalculatedBottomIndexWithoutRefinement();
        // The signal is the raw peak from two window widths before to four window widths after the
        // unrefined bottom index. With b = 400 and w = 20, the samples from 360 up to 480 are
        // searched.
        const int from = std::max(b - 2 * w, 0);
        const int to = std::min<int>(b + 4 * w, int(samples.size()));
        if (from < to)
            signal = *std::max_element(samples.begin() + from, samples.begin() + to);
    }
    // Every ping is added, and one without a bottom adds a signal of 0.
    m_signalNoiseCalculators[c].addValues(m_countToMillivolt * float(signal), m_countToMillivolt * float(noiseRemoved),
                                          detector->getBottomPeakSnr() + snrCorrection);
    record.setBestSnr(detector->getBestSnr() + snrCorrection);
    record.setBestRms(detector->getBestRms());
    record.setBestIndex(detector->getBestIndex());
    // The best SNR already holds the power correction; adding it a second
    // time would raise every suggested minimum SNR at reduced power.
    m_snrCalibration->addMeasurement(c + 1, record.bestSnr(), depth.transducer);
}

void ES_dataSender::runAutomaticFunctions(const PingDepth& depth, const std::vector<unsigned int>& samples, int c)
{
    // With no container, nothing is recorded.
    ESAutoFunctions* functions = ESDataClass::instance()->getAutoFunctionsContainer();
    if (!functions)
        return;
    // Kept by the container until its functions are built.
    functions->setBottomDetected(c + 1, depth.valid);
    if (!functions->isInitialized())
        return;
    // A value of 0 switches signal-based auto gain on.
    if (setup()->getAutoFunctionsSetup()->getGainSetup()->getSignalBasedAutoGain() != kOn)
        return;
    BottomDetection* detector = BottomDetection::instance(c + 1);
    const int s = detector->getStartingIndex();
    int lower = kSampleLimit;
    int upper = kSampleLimit;
    // Without a bottom, both limits stay at kSampleLimit. With one, the window is the same as the
    // signal window in keepStatistics, but it starts no earlier than the detector's start and ends
    // no later than kSampleLimit.
    if (depth.valid) {
        const int w = detector->getLastCalculatedWindowWidth();
        const int b = detector->getLastCalculatedBottomIndexWithoutRefinement();
        lower = std::max(b - 2 * w, s);
        upper = std::min(b + 4 * w, kSampleLimit);
    }
    if (GainAutoFunction* gain = functions->getGainAutoFunction(c + 1))
        gain->checkIfMaximumIsInsideLimits(samples, s, lower, upper);
}

void ES_dataSender::invalidateMeasurementData(int channel)
{
    // A channel of -1 clears every record; any other value clears only the record whose index is
    // one less.
    for (int i = 0; i < m_records.size(); ++i) {
        if (channel != -1 && channel != i + 1)
            continue;
        m_records[i].setDepthValues(noMeasurement());
        // Each detector restarts its search from scratch.
        BottomDetection::instance(i + 1)->resetParameters();
    }
}

// ---------------------------------------------------------------- transceiver events

MeasurementFrequencyWatcher::Range ES_dataSender::currentRangeClassification() const
{
    // Range settings below 3 are short, below 23 medium and the rest long, taken from the channel
    // shown on the test screen.
    const int range = transducerSetup(testScreen()->getSensorChannelNumber() == 1 ? 1 : 0)->getRange();
    if (range < 3)
        return MeasurementFrequencyWatcher::ShortRange;
    if (range < 23)
        return MeasurementFrequencyWatcher::MediumRange;
    return MeasurementFrequencyWatcher::LongRange;
}

void ES_dataSender::appendMeasurementToFrequencyWatcher(int)
{
    // On the first ping, the previous class is the current one, so the watcher is not
    // re-initialised needlessly.
    const MeasurementFrequencyWatcher::Range previous = m_rangeClassSeen ? m_rangeClass : currentRangeClassification();
    m_rangeClassSeen = true;
    m_rangeClass = currentRangeClassification();
    // A change of range class restarts the watcher's rate history for the new class.
    if (m_rangeClass != previous)
        m_watcher->init(m_rangeClass);
    m_watcher->appendMeasurement();
    m_watcher->checkFrequency(m_rangeClass);
    // checkSensor compares this time with the silence timeout.
    m_lastMeasurementTime = now();
}

void ES_dataSender::sensorParametersUpdated(int channelNumber, int frequency, int pulseWidth, int outputPower,
                                            int gain, int startingPosition, int numberOfPoints,
                                            int samplingResolution, int ultrasonicSpeed, int rangeIndex, int capacitor)
{
    // The channel number is used as the parameters index; an unknown channel is ignored.
    ES_transducerMeasuringParameters* p = m_parameters.value(channelNumber, nullptr);
    if (!p)
        return;
    // Each setter announces a change only when the value differs.
    p->setFrequency(frequency);
    p->setPulseWidth(pulseWidth);
    p->setOutputPower(outputPower);
    p->setGain(gain);
    p->setStartingPositionOfSamples(startingPosition);
    p->setNumberOfSamplingPoints(numberOfPoints);
    p->setSamplingResolution(samplingResolution);
    p->setUltrasonicSpeed(ultrasonicSpeed);
    p->setTKA200_OutputImpMatchCapacitor(capacitor);
    // The range is changed last, after the values it may depend on are set.
    p->changeRangeFromEnum(rangeIndex);
}

void ES_dataSender::completeBinaryMeasurementReceived(QByteArray data_for_logging, int transducer_id)
{
    // An out-of-range id is dropped; the bytes stay in the record until the next binary
    // measurement for it arrives.
    if (transducer_id >= 0 && transducer_id < m_records.size())
        m_records[transducer_id].setCompleteBinaryMeasurement(data_for_logging);
}

void ES_dataSender::sensorCommunicationProblem()
{
    m_measurementFlag = false;
    // The failure alert is raised only after more than m_problemLimit reports in a row; the
    // counter then starts again, so a long outage is acted on every time the limit is passed.
    if (++m_problemCounter > m_problemLimit) {
        m_sensorCommunication->setConditionStateNormal(false);
        m_problemCounter = 0;
        // The transceiver is lost: a running calibration or noise test cannot go on.
        m_snrCalibration->interruptCalibration();
        cancelRunningNoiseSelfTests();
    }
    // Depths played from a file stay valid, because they do not depend on the transceiver.
    if (m_simulationState != kSimulationFromFile)
        invalidateMeasurementData(-1);
    ESOtherSettings* other = setup()->getOtherSettings();
    // Port status 2 is stored at once, so the state is kept on disk.
    other->setTransceiverPortStatus(2);
    other->serializeSingleProperty(QStringLiteral("TransceiverPortStatus"));
}

void ES_dataSender::sensorCommunicationFixed()
{
    qDebug() << "sensorCommunicationFixed";
    m_measurementFlag = true;
    // A recovery after more than m_rebootThreshold counted problems is logged as a transceiver
    // reboot, with its count and time written to file.
    if (m_problemCounter > m_rebootThreshold) {
        ESTestScreenSetup* screen = testScreen();
        screen->setTransceiverRebootCounter(screen->getTransceiverRebootCounter() + 1);
        screen->serializeSingleProperty(QStringLiteral("TransceiverRebootCounter"));
        screen->setTransceiverRebootDateTime(
            ApplicationDateTime::currentDateTime_LocPreffered().toString(QStringLiteral("dd-MM-yyyy-hh-mm")));
        screen->serializeSingleProperty(QStringLiteral("TransceiverRebootDateTime"));
        screen->writeToFile();
        emit screen->UpdateTransceiverRebootInfoChanged(screen->getUpdateTransceiverRebootInfo());
    }
    m_problemCounter = 0;
    m_sensorCommunication->setConditionStateNormal(true);
    ESOtherSettings* other = setup()->getOtherSettings();
    // Port status 1 is written the same way as the problem status.
    other->setTransceiverPortStatus(1);
    other->serializeSingleProperty(QStringLiteral("TransceiverPortStatus"));
}

void ES_dataSender::changeDataLogging(int value)
{
    // The scope setting reads "off;ON": raw records go out while the scope is
    // open (1) and stop when it closes.
    const bool on = value == 1;
    // Only a change is passed on to the transceivers.
    if (on == m_rawData)
        return;
    m_rawData = on;
    for (ES_transceiverBase* transceiver : qAsConst(m_transceivers))
        transceiver->setDataLoggingOn(on);
}

void ES_dataSender::emitSignalProperties(int channel)
{
    if (channel < 0 || channel >= m_signalNoiseCalculators.size())
        return;
    // The results are taken before the series is cleared, so each emission covers only the pings
    // since the last one.
    emit signalProperties(channel, m_signalNoiseCalculators[channel].calculateResults(1));
    m_signalNoiseCalculators[channel].clear();
}

// ---------------------------------------------------------------- one-second publishing

void ES_dataSender::sendingTimerTimeout()
{
    // The limit is counted in ticks of m_currentInterval: at 1000 ms, simulation is switched off
    // after 28800 ticks. Setting SimulateDepth to 0 calls simulationStateChanged back through its
    // change signal.
    if (m_simulationState != 0 && ++m_simulationTicks > kEightHoursMs / std::max(m_currentInterval, 1)) {
        ESDiagnosticsSetup* diag = diagnostics();
        diag->setSimulateDepth(0);
        diag->serializeSingleProperty(QStringLiteral("SimulateDepth"));
    }
    // Each second's statistics go out and the series start afresh: nothing
    // else empties them, and every ping adds to them for the program's life.
    for (int channel = 0; channel < m_signalNoiseCalculators.size(); ++channel)
        emitSignalProperties(channel);
    // A muted sensor publishes nothing this tick; checkSensor has already sent invalid depths
    // instead.
    if (!checkSensor())
        return;
    m_sensorMuted->setConditionStateNormal(true);
    for (int index : selectedRecords())
        publishRecord(index);
}

QList<int> ES_dataSender::selectedRecords() const
{
    // At most one record is selected: the test screen's channel number, used as an index, and only
    // when it is in range.
    QList<int> selected;
    const int channel = testScreen()->getSensorChannelNumber();
    if (channel >= 0 && channel < m_records.size())
        selected.append(channel);
    return selected;
}

bool ES_dataSender::checkSensor()
{
    // The silence timeout depends on the range class of the last ping.
    const int silence = MeasurementFrequencyWatcher::silenceTimeoutMs(m_rangeClass);
    const bool useMutedAlert = testScreen()->getUseSensorMutedAlert() == 0;
    // A value of 0 switches the muted alert on. When it is off, or depths come from a file, the
    // watcher is reset every tick, so it never judges the rate.
    if (!useMutedAlert || m_simulationState == kSimulationFromFile) {
        m_watcher->init(true, currentRangeClassification());
        emit m_sensorCommunication->reportState(m_sensorCommunication->isConditionStateNormal());
        return true;
    }
    // After a silence longer than the timeout, the rate is checked again; otherwise the watcher's
    // last verdict stands.
    const bool ok = now() - m_lastMeasurementTime > silence ? m_watcher->checkFrequency(currentRangeClassification())
                                                            : m_watcher->isFrequencyOk();
    emit m_sensorCommunication->reportState(m_sensorCommunication->isConditionStateNormal());
    // With pinging switched off (by hand or by standby) silence is expected:
    // the depth goes invalid, but nothing is muted.
    if (ok || !m_sensorCommunication->isConditionStateNormal() || pingingSwitchedOff())
        return true;
    m_sensorMuted->changeAlertText(QStringLiteral("Intern Sys Err-Sensor Muted"));
    m_sensorMuted->setConditionStateNormal(false);
    updateLeds();
    // Nothing is published, but the depth already sent must not stay valid.
    for (int index : selectedRecords())
        emit calculatedDepths(noMeasurement(), m_records[index].transducerId());
    return false;
}

// An index without a ping time reads as 0, so it always counts as silent.
bool ES_dataSender::isRecordSilent(int index) const
{
    return now() - m_lastPingTimes.value(index) > MeasurementFrequencyWatcher::silenceTimeoutMs(m_rangeClass);
}

void ES_dataSender::publishRecord(int index)
{
    // Sets the current record, because historyText, sendImages and the alerts read this record.
    m_currentRecord = index;
    Es_chanelMeasurementData& record = currentRecord();
    const bool simulating = m_depthSimulator->isDepthSimulationOn();
    // With no measurement and no simulation, an invalid depth goes out and neither images nor
    // alerts are produced.
    if (!m_measurementFlag && !simulating) {
        emit calculatedDepths(noMeasurement(), record.transducerId());
        return;
    }
    if (simulating) {
        const float d = m_depthSimulator->getSimulatedDepth();
        EsTransducerSetup* transducer = transducerSetup(index);
        const float offset = float(transducer->getOffset());
        // A simulated depth is always valid, with quality 9, and uses the same offset and draft
        // arithmetic as detectDepth.
        record.setDepthValues(DepthValues(d, d - offset, d + float(transducer->getDraft()) - offset, true, 9));
        m_bottomOk = true;
    } else if (isRecordSilent(index)) {
        // Pings of this channel stopped: its last depth is no longer a measurement.
        record.setDepthValues(noMeasurement());
    }
    // The mark text is cleared and the history text rebuilt before the images, because every image
    // buffer carries that text.
    record.setAdditionalInfoInMark(QString());
    record.setBufferData(historyText(record));
    sendImages(record);
    emit calculatedDepths(record.depthValues(), record.transducerId());
    // Alerts are judged on the published depth, after it has been emitted.
    evaluateDepthAlerts(record.depthValues());
}

QString ES_dataSender::historyText(const Es_chanelMeasurementData& record) const
{
    ESHistoryPoint point;
    point.setPropertyValidity(QStringLiteral("timestamp"), true);
    point.setPropertyValidity(QStringLiteral("generalData"), true);
    HistoryDatetimePoint* time = point.timestamp();
    // The ping's date and time stamps are what measurementFromTransducer stored, not the time of
    // publishing.
    time->setProperty("DateStamp", record.receivedDateStamp());
    time->setProperty("TimeStamp", record.receivedTimeStamp());
    GeneralHistoryDataPoint* data = point.generalData();
    const DepthValues depth = record.depthValues();
    const QList<QPair<const char*, QVariant>> values{
        {"DepthBlwTransducer", double(depth.getTransducerDpt())},
        {"DepthBlwKeel", double(depth.getKeelDpt())},
        {"DepthBlwSurface", double(depth.getSurfaceDpt())},
        {"BufferRange", int(record.range())},
        {"CalculatedNoiseLevel", record.calculatedNoiseLevel() + record.signalOffset()},
        {"TestNoiseLevel", record.testNoiseLevel()},
        {"BestSnr", double(record.bestSnr())},
        {"BestRms", double(record.bestRms())},
        {"BestIndex", record.bestIndex()},
        {"SnrPowCorrection", double(record.snrPowerCorrection())},
        {"MinSnr", double(record.minSnr())},
        {"NoiseRmsForSnr", double(record.noiseRms())},
        {"CalculatedStartingIndex", record.calculatedStartingIndex()},
        {"BottomIndex", record.bottomIndex()},
        {"BottomDetectionWindowWidth", record.bottomDetectionWindowWidth()}};
    for (const auto& value : values)
        data->setProperty(value.first, value.second);
    // The depth values are still written, but they are marked invalid so receivers ignore them.
    if (!depth.isValid()) {
        for (const char* name : {"DepthBlwTransducer", "DepthBlwKeel", "DepthBlwSurface"})
            data->setPropertyValidity(QString::fromLatin1(name), false);
    }
    return point.serializePropertiesForCommunication();
}

void ES_dataSender::sendImages(const Es_chanelMeasurementData& record)
{
    // Image channels are numbered from 1.
    const int channel = record.measurementChannel() + 1;
    const QString history = record.getBufferData();
    // Raw bytes go out only while data logging is on; the reduced image goes out only when it has
    // bytes; the filtered image always goes out.
    if (m_rawData)
        emit sendingEchoBufferData(record.getCompleteBinaryMeasurement(), QStringLiteral("DataType=Raw,") + history,
                                   channel);
    if (!record.getReducedMeasurementData().isEmpty())
        emit sendingEchoBufferData(record.getReducedMeasurementData(), QStringLiteral("DataType=Ech,") + history,
                                   channel);
    // A copy: the record's bytes refer to a vector the next ping replaces.
    const QByteArray filtered = record.getFilteredMeasurementData();
    // The QByteArray built from the pointer and size copies the bytes.
    emit sendingEchoBufferData(QByteArray(filtered.constData(), filtered.size()),
                               QStringLiteral("DataType=Fil,") + history, channel);
}

void ES_dataSender::evaluateDepthAlerts(const DepthValues& depth)
{
    // An alert evaluation needs both a valid depth and a bottom that is not about to be lost.
    if (depth.isValid() && m_bottomOk) {
        m_bottomLostCounter = 0;
        const float keel = depth.getKeelDpt();
        // The hysteresis is 0.5 below 20 m under the keel and 2 from 20 m on, so a deep limit
        // tolerates larger swings.
        const float hysteresis = keel < 20.0f ? 0.5f : 2.0f;
        m_shallowWater->setConditionHysteresis(hysteresis);
        m_deepWater->setConditionHysteresis(hysteresis);
        m_shallowWater->evaluateCondition(keel);
        m_deepWater->evaluateCondition(keel);
        m_depthBand->evaluateCondition(keel);
        m_bottomLost->setConditionStateNormal(true);
    } else if (++m_bottomLostCounter > m_bottomLostLimit) {
        m_bottomLostCounter = 0;
        m_shallowWater->resetStateChangedCounter();
        m_deepWater->resetStateChangedCounter();
        m_depthBand->resetStateChangedCounter();
        m_bottomLost->setConditionStateNormal(false);
    }
    // State is reported every tick, whether it changed or not; bottom lost is reported from the
    // depth's validity alone.
    emit m_deepWater->reportState(m_deepWater->isConditionStateNormal());
    emit m_depthBand->reportState(m_depthBand->isConditionStateNormal());
    emit m_bottomLost->reportState(depth.isValid());
}

void ES_dataSender::simulationStateChanged(int value)
{
    // Ending a simulation clears every depth alert it raised, sets them normal and returns the
    // timer to the base interval.
    if (value == 0) {
        m_simulationTicks = 0;
        for (AlertConditionEvaluator* evaluator :
             {static_cast<AlertConditionEvaluator*>(m_deepWater.get()), static_cast<AlertConditionEvaluator*>(m_shallowWater.get()),
              static_cast<AlertConditionEvaluator*>(m_depthBand.get())}) {
            emit evaluator->clearAlert(QString());
            evaluator->setConditionStateNormal(true);
        }
        m_bottomLost->setConditionStateNormal(true);
        m_sendingTimer->setInterval(m_baseInterval);
    } else if (value == kSimulationFromFile) {
        m_sendingTimer->setInterval(m_currentInterval);
    } else {
        m_sendingTimer->setInterval(m_baseInterval);
    }
    // Stored last, so the branches above compare against the earlier state only through the value
    // passed in.
    m_simulationState = value;
}

void ES_dataSender::setAlertShallowWaterText(double value)
{
    // The text of an active alert is kept; a new limit shows only once the alert is normal again.
    if (!m_shallowWater->isConditionStateNormal())
        return;
    m_shallowWater->changeAlertText(QStringLiteral("Shallow Water-Depth below keel < ") + limitText(value));
}

void ES_dataSender::setAlertDeepWaterText(double value)
{
    if (!m_deepWater->isConditionStateNormal())
        return;
    m_deepWater->changeAlertText(QStringLiteral("Deep Water-Depth Below Keel > ") + limitText(value));
}

QString ES_dataSender::limitText(double metres)
{
    // The limit is stored in metres; it is shown in the unit the text names.
    const int unit = setup()->getSetupSetup()->getOptionsSetup()->getScalesDepth();
    // Metres are printed with up to six significant digits. Feet and fathoms are converted first,
    // and an unknown unit prints the metres without a unit.
    switch (unit) {
    case ScalesDepth_Meters:
        return QString::number(metres, 'g', 6) + QStringLiteral(" m");
    case ScalesDepth_Feet:
    case ScalesDepth_Fathoms:
        return QString::number(double(ESUnitConverter::convertValue_fromMeters(float(metres), enum_ScalesDepth(unit))),
                               'g', 6)
            + (unit == ScalesDepth_Feet ? QStringLiteral(" ft") : QStringLiteral(" fm"));
    default:
        return QString::number(metres, 'g', 6);
    }
}

bool ES_dataSender::pingingSwitchedOff() const
{
    const ESTestScreenSetup* screen = testScreen();
    // Pinging counts as switched off only when both channels read 1, which is off here.
    return screen->getCh1PingingOn() == 1 && screen->getCh2PingingOn() == 1;
}

void ES_dataSender::updateLeds()
{
    I2C_LED* leds = I2C_LED::getInstance();
    // A communication fault takes precedence; then a muted sensor or both channels switched off
    // show kLedHeld.
    if (!m_sensorCommunication->isConditionStateNormal()) {
        leds->setLeds(kLedCommunicationFault);
        return;
    }
    if (pingingSwitchedOff() || !m_sensorMuted->isConditionStateNormal()) {
        leds->setLeds(kLedHeld);
        return;
    }
    // Otherwise the LEDs show kLedHeld when either channel found a bottom, and
    // kLedCommunicationFault when neither did, then return to kLedIdle after kLedBlinkMs.
    leds->setLeds(m_bottomDetected.value(0) || m_bottomDetected.value(1) ? kLedHeld : kLedCommunicationFault);
    QTimer::singleShot(kLedBlinkMs, this, [] { I2C_LED::getInstance()->setLeds(kLedIdle); });
}

// ---------------------------------------------------------------- noise self-test

void ES_dataSender::updateGainNoiseMaps(int channelIndex)
{
    // The low-frequency map is always rebuilt; the high one only when the channel's transducer has
    // two frequencies.
    updateGainNoiseMap(channelIndex, FrequencyLow);
    if (m_channelTests.value(channelIndex) && m_channelTests[channelIndex]->transducerHasTwoFrequencies())
        updateGainNoiseMap(channelIndex, FrequencyHigh);
}

int ES_dataSender::interpolatedGainNoise(int lowGainNoise, int highGainNoise, float gainValue)
{
    const float high = float(highGainNoise);
    // A straight line through the low-gain noise at a gain value of 0.25 and the high-gain noise
    // at 157. With low 100, high 400 and a gain value of 78.625, it gives 400 − 78.375 × 300 /
    // 156.75 = 250.
    return int(high + (gainValue - 157.0f) * (high - float(lowGainNoise)) / 156.75f);
}

void ES_dataSender::updateGainNoiseMap(int channelIndex, enum_FrequencyLowHigh frequency)
{
    if (channelIndex < 0 || channelIndex >= m_rawMaps.size())
        return;
    NoiseSelfTestContainer* container = setup()->getNoiseSelfTest();
    // Channel 0 reads the Ch1 results; every other index reads Ch2.
    NoiseSelfTestResults* results = channelIndex == 0
        ? (frequency == FrequencyLow ? container->getNoiseTestResultsCh1FreqLow() : container->getNoiseTestResultsCh1FreqHigh())
        : (frequency == FrequencyLow ? container->getNoiseTestResultsCh2FreqLow() : container->getNoiseTestResultsCh2FreqHigh());
    // The map is keyed by the sensor frequency the results were taken at, which removeNoise looks
    // up from the measuring parameters.
    const auto f = enum_SensorFrequency(results->getSensorFrequency());
    QMap<int, int>& raw = m_rawMaps[channelIndex][f];
    QMap<int, int>& filtered = m_filteredMaps[channelIndex][f];
    raw[0] = results->getRawInternalNoiseGain1();
    raw[kHighestGainIndex] = results->getRawInternalNoiseGain12();
    filtered[0] = results->getFilteredInternalNoiseGain1();
    filtered[kHighestGainIndex] = results->getFilteredInternalNoiseGain12();
    // Indices 1 to 10 are interpolated from the two measured ends, using each index's combined
    // gain value.
    for (int i = 1; i < kHighestGainIndex; ++i) {
        const float g = EsTransducerSetup::getCombinedGain_value_fromIndex(i);
        raw[i] = interpolatedGainNoise(raw[0], raw[kHighestGainIndex], g);
        filtered[i] = interpolatedGainNoise(filtered[0], filtered[kHighestGainIndex], g);
    }
    qDebug() << "*********NOISE RESULTS FOR CHANNEL: " << channelIndex + 1
             << "    FREQUENCY: " << EsTransducerSetup::getFrequency_in_kHz_fromIndex(f);
    for (int i = 0; i <= kHighestGainIndex; ++i)
        qDebug().nospace() << "Gain: " << EsTransducerSetup::getCombinedGain_value_fromIndex(i) << "(" << i + 1
                           << "),    Noise (Raw | Filtered): " << raw[i] << " | " << filtered[i];
}

void ES_dataSender::changeNoiseSelfTestStatus(int value)
{
    // Any value other than running cancels the tests that are running.
    if (value != kNoiseSelfTestRunning) {
        cancelRunningNoiseSelfTests();
        return;
    }
    ESTestScreenSetup* screen = testScreen();
    // A test needs the sensor on (mute value 1) and its channel pinging (value 0); if neither
    // channel qualifies, the setting is returned to 0.
    const bool sensorOn = screen->getSensorMute() == 1;
    const QList<bool> testable{sensorOn && screen->getCh1PingingOn() == 0, sensorOn && screen->getCh2PingingOn() == 0};
    if (!testable[0] && !testable[1]) {
        resetNoiseSelfTestSetting();
        return;
    }
    // Every channel's settings are saved, even one not tested, because noiseSelfTestFinished
    // restores all of them.
    for (ChannelNoiseSelfTest* test : qAsConst(m_channelTests))
        test->saveSettings();
    for (int ch = 0; ch < m_channelTests.size(); ++ch) {
        if (testable[ch])
            m_channelTests[ch]->startTests();
    }
}

void ES_dataSender::cancelRunningNoiseSelfTests()
{
    // Only running tests are cancelled: each cancel ends in one restore.
    for (ChannelNoiseSelfTest* test : qAsConst(m_channelTests)) {
        if (test->isTestRunning())
            test->cancelTests();
    }
}

void ES_dataSender::noiseSelfTestFinished(bool test_canceled)
{
    // Only the last test to finish completes the run; an earlier one returns here.
    if (anyNoiseSelfTestRunning())
        return;
    for (ChannelNoiseSelfTest* test : qAsConst(m_channelTests)) {
        // Each channel test's result is logged only when the run was not cancelled; the settings
        // are restored either way.
        if (!test_canceled)
            emit noiseSelfTestResult(test->getStringForLogging());
        test->restoreSettings();
    }
    resetNoiseSelfTestSetting();
}

void ES_dataSender::resetNoiseSelfTestSetting()
{
    ESDiagnosticsSetup* diag = diagnostics();
    // Clearing the setting calls changeNoiseSelfTestStatus, which cancels only tests still
    // running.
    if (diag->getNoiseSelfTest() != 0)
        diag->setNoiseSelfTest(0);
    // The setting is written to disk even when it was already 0.
    diag->serializeSingleProperty(QStringLiteral("NoiseSelfTest"));
}
