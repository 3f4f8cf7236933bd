/*
 * Declares the echo processor that sits between the transceivers and the display. Pings enter
 * through measurementFromTransducer and pass through private step helpers, which hand along the
 * samples, the gain index, the sample ceiling, the calculated noise and a PingDepth.
 * sendingTimerTimeout, on m_sendingTimer, runs the publishing steps. Per-channel state sits in
 * lists read by the same channel index: maps, bottom flags, self-tests and parameters. The sender
 * owns the alert evaluators and the frequency watcher through unique_ptr. now() reads the time
 * through the clock set by setClock.
 */
#pragma once

#include "echogram/tvgnamespace.h"
#include "processing/es_chanelmeasurementdata.h"
#include "processing/measurementfrequencywatcher.h"
#include "processing/signalnoisecalculator.h"
#include "processing/signalproperties.h"
#include "settings/depthvalues.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class ChannelNoiseSelfTest;
namespace SnrCalibrationNamespace {
class SnrCalibrationController;
}
class DepthSimulator;
class ES_transceiverBase;
class EchosounderTransceivers;
class ES_transducerBase;
class ES_transducerMeasuringParameters;
class EsTransducerSetup;
class ExceedingConditionEvaluator;
class NoiseDetection;
class QTimer;
class SimpleConditionEvaluator;
class ValueWithinRangeConditionEvaluator;

// Which stored noise self-test result of a channel: low or high frequency.
enum enum_FrequencyLowHigh : int { FrequencyLow = 0, FrequencyHigh = 1 };

// The junction box's echo data processor. Every ping of a transducer channel
// passes the per-ping chain (clamping, software gain, Kalman filter, noise
// level and removal, TVG, bottom detection, statistics, reduction to about
// 500 display bytes) into the channel's own record; once a second the
// publisher sends the selected channel's depths, its echogram images and the
// depth and sensor alert conditions. Also runs the noise self-test on request
// and keeps the receiver's own noise per gain from its results.
class ES_dataSender : public QObject
{
    Q_OBJECT
public:
    // Frequency index -> combined-gain index (0..11) -> noise in sample counts.
    using GainNoiseMap = QMap<enum_SensorFrequency, QMap<int, int>>;

    explicit ES_dataSender(QObject* parent = nullptr);
    ~ES_dataSender() override;

    // The transceivers whose raw-record switch follows changeDataLogging;
    // their transducers become the channels, in list order.
    void setTransceivers(const QList<ES_transceiverBase*>& transceivers);
    // Takes the transceivers and every transducer they make available.
    void setEchosounders(EchosounderTransceivers* echosounders);
    // Returns a copy of the list, so changing the result does not change which transceivers the
    // sender uses.
    QList<ES_transceiverBase*> transceivers() const { return m_transceivers; }
    void setTransducersList(const QList<ES_transducerBase*>& transducers);
    QList<ES_transducerBase*> transducersList() const { return m_transducers; }

    // Static, like the two helpers after it, so it uses only the arguments and no channel state;
    // it changes the samples in place.
    static void multiplyWithSoftwareGain(std::vector<unsigned int>& samples, int gain);
    static void removeMeasurementOffset(std::vector<unsigned int>& samples, unsigned int offset);
    static unsigned int getNonZeroMin(const std::vector<unsigned int>& samples);
    void extractSignificantBytesFromEchoData(const std::vector<unsigned int>& echo, float snr);
    void setCurrentChannelMeasurementData(int transducer_id);

    void updateGainNoiseMaps(int channelIndex);
    void updateGainNoiseMap(int channelIndex, enum_FrequencyLowHigh frequency);
    // Static and takes no channel index, so it can be called on any pair of noise values without a
    // channel.
    static int interpolatedGainNoise(int lowGainNoise, int highGainNoise, float gainValue);

    MeasurementFrequencyWatcher::Range currentRangeClassification() const;
    void appendMeasurementToFrequencyWatcher(int transducer_id);

    // State for the owner's wiring and for inspection.
    const QList<Es_chanelMeasurementData>& channelRecords() const { return m_records; }
    ES_transducerMeasuringParameters* measuringParameters(int channelIndex) const;
    ChannelNoiseSelfTest* channelNoiseSelfTest(int channelIndex) const { return m_channelTests.value(channelIndex); }
    SnrCalibrationNamespace::SnrCalibrationController* snrCalibrationController() const { return m_snrCalibration; }
    // Uses operator[] on a const list, so channelIndex must be in range; isBottomDetected and
    // channelNoiseSelfTest use value() and instead give false or nullptr for an unknown index.
    const GainNoiseMap& rawGainNoiseMap(int channelIndex) const { return m_rawMaps[channelIndex]; }
    const GainNoiseMap& filteredGainNoiseMap(int channelIndex) const { return m_filteredMaps[channelIndex]; }
    bool isBottomDetected(int channelIndex) const { return m_bottomDetected.value(channelIndex); }
    bool rawDataOn() const { return m_rawData; }
    QTimer* sendingTimer() const { return m_sendingTimer; }
    MeasurementFrequencyWatcher* frequencyWatcher() const { return m_watcher.get(); }
    ExceedingConditionEvaluator* shallowWaterEvaluator() const { return m_shallowWater.get(); }
    ExceedingConditionEvaluator* deepWaterEvaluator() const { return m_deepWater.get(); }
    ValueWithinRangeConditionEvaluator* depthBandEvaluator() const { return m_depthBand.get(); }
    SimpleConditionEvaluator* bottomLostEvaluator() const { return m_bottomLost.get(); }
    SimpleConditionEvaluator* sensorCommunicationEvaluator() const { return m_sensorCommunication.get(); }
    SimpleConditionEvaluator* sensorMutedEvaluator() const { return m_sensorMuted.get(); }

    // Milliseconds since the epoch; tests replace it to play the passing of time.
    void setClock(std::function<qint64()> clock);

public slots:
    // The samples arrive as unsigned short and by value, while the chain's steps and helpers take
    // unsigned int vectors.
    void measurementFromTransducer(std::vector<unsigned short> sensor_data, int transducer_id);
    void invalidateMeasurementData(int channel);
    void sendingTimerTimeout();
    void simulationStateChanged(int value);
    void setAlertShallowWaterText(double value);
    void setAlertDeepWaterText(double value);
    void updateLeds();
    // Empty on purpose of the signature alone: a connection to it is accepted and does nothing.
    void simlationStateChangedSlot(bool) {}
    void sensorParametersUpdated(int channelNumber, int frequency, int pulseWidth, int outputPower, int gain,
                                 int startingPosition, int numberOfPoints, int samplingResolution,
                                 int ultrasonicSpeed, int rangeIndex, int capacitor);
    void completeBinaryMeasurementReceived(QByteArray data_for_logging, int transducer_id);
    void sensorCommunicationProblem();
    void sensorCommunicationFixed();
    void changeDataLogging(int value);
    void emitSignalProperties(int channel);
    void changeNoiseSelfTestStatus(int value);
    void noiseSelfTestFinished(bool test_canceled);

signals:
    void TKA100_voltageMeasurements(QByteArray raw_voltages);
    void calculatedDepths(DepthValues depth_values, int transducer_id);
    // The published channel's bottom was lost at a ping, between two seconds.
    void depthLost(int transducer_id);
    void sendingEchoBufferData(QByteArray measurement, QString infos, int channelNo);
    void signalProperties(int channel, SignalProperties values);
    void noiseSelfTestResult(QString res);

private:
    // One ping's depth taken in three forms; until detectDepth fills it, every form holds -100 and
    // valid stays false, so callers must check valid rather than the numbers.
    struct PingDepth
    {
        float transducer = -100.0f;
        float keel = -100.0f;
        float surface = -100.0f;
        bool valid = false;
    };

    void createAlertEvaluators();
    void createNoiseSelfTests();
    int recordIndexOf(int transducer_id) const;
    // Indexes m_records with m_currentRecord, so a valid record must be selected first; at the
    // initial -1 the call is out of range. The returned reference should not be kept across
    // appends to m_records, as a QList may reallocate.
    Es_chanelMeasurementData& currentRecord() { return m_records[m_currentRecord]; }
    EsTransducerSetup* transducerSetup(int channelIndex) const;
    qint64 now() const { return m_clock(); }

    // Steps of the per-ping chain.
    void noteMeasurement(int c);
    // Must run before removeNoise, which takes the gainIndex and sampleCeiling written here
    // through the reference parameters.
    float applySoftwareGain(std::vector<unsigned int>& samples, int c, int& gainIndex, unsigned int& sampleCeiling);
    // Its result and the calculated out-value are the noise figures that detectDepth,
    // feedNoiseSelfTest and keepStatistics take later in the chain.
    unsigned int removeNoise(const std::vector<unsigned int>& filtered, int c, int gainIndex, unsigned int sampleCeiling,
                             unsigned int& calculated);
    float passMinSnrAndPower(int c);
    void createSnrCalibrationController();
    void setSearchLimits(const ES_transducerMeasuringParameters& parameters);
    void runAutomaticFunctions(const PingDepth& depth, const std::vector<unsigned int>& samples, int c);
    // Produces the PingDepth that runAutomaticFunctions and keepStatistics read, so it runs before
    // both.
    PingDepth detectDepth(const std::vector<unsigned int>& samples, int c, unsigned int calculatedNoise);
    void feedNoiseSelfTest(const std::vector<unsigned int>& samples, int c, unsigned int calculatedNoise);
    // Comes last in the chain, as it needs the depth, the removed noise and the SNR correction
    // from the earlier steps.
    void keepStatistics(const PingDepth& depth, const std::vector<unsigned int>& samples, int c,
                        unsigned int noiseRemoved, float snrCorrection);
    bool anyNoiseSelfTestRunning() const;
    void resetNoiseSelfTestSetting();
    static QString limitText(double metres);

    // Steps of the publishing tick.
    bool checkSensor();
    bool pingingSwitchedOff() const;
    void cancelRunningNoiseSelfTests();
    void publishRecord(int index);
    void sendImages(const Es_chanelMeasurementData& record);
    QString historyText(const Es_chanelMeasurementData& record) const;
    void evaluateDepthAlerts(const DepthValues& depth);
    QList<int> selectedRecords() const;
    bool isRecordSilent(int index) const;

    // A raw pointer exposed through sendingTimer(); the publishing tick is sendingTimerTimeout.
    QTimer* m_sendingTimer;
    bool m_rawData = false;
    int m_simulationTicks = 0;
    int m_simulationState = 0;
    int m_currentInterval = 1000;
    int m_baseInterval = 1000;
    QList<Es_chanelMeasurementData> m_records;
    // -1 means no record is selected yet; currentRecord() is only valid once this holds an index
    // into m_records.
    int m_currentRecord = -1;
    // Starts with two entries, so channel indexes 0 and 1 are readable before any setup;
    // isBottomDetected uses value() and gives false past the end.
    QList<bool> m_bottomDetected{false, false};
    bool m_measurementFlag = true;
    int m_problemCounter = 0;
    int m_rebootThreshold = 2;
    int m_problemLimit = 15;
    QList<ES_transducerBase*> m_transducers;
    QList<ES_transducerMeasuringParameters*> m_parameters;
    // The six evaluators are owned here; the raw pointers returned by their getters become
    // dangling once the sender is destroyed.
    std::unique_ptr<ExceedingConditionEvaluator> m_shallowWater;
    std::unique_ptr<ExceedingConditionEvaluator> m_deepWater;
    std::unique_ptr<ValueWithinRangeConditionEvaluator> m_depthBand;
    std::unique_ptr<SimpleConditionEvaluator> m_bottomLost;
    std::unique_ptr<SimpleConditionEvaluator> m_sensorCommunication;
    std::unique_ptr<SimpleConditionEvaluator> m_sensorMuted;
    // Starts null and is not owned through a smart pointer.
    DepthSimulator* m_depthSimulator = nullptr;
    QList<ES_transceiverBase*> m_transceivers;
    std::unique_ptr<MeasurementFrequencyWatcher> m_watcher;
    qint64 m_lastMeasurementTime = 0;
    // Time of each record's last ping: a record whose pings stopped is not
    // published as a valid depth.
    QList<qint64> m_lastPingTimes;
    // Starts as ShortRange before any classification is made.
    MeasurementFrequencyWatcher::Range m_rangeClass = MeasurementFrequencyWatcher::ShortRange;
    // Starts null, so snrCalibrationController() can return nullptr.
    SnrCalibrationNamespace::SnrCalibrationController* m_snrCalibration = nullptr;
    bool m_rangeClassSeen = false;
    // Like m_appliedPowerPercentages below, it starts with two entries, one per channel; both
    // power percentages begin at 100.
    QList<int> m_powerChangeCounters{0, 0};
    QList<int> m_appliedPowerPercentages{100, 100};
    QList<SignalNoiseCalculator> m_signalNoiseCalculators;
    QList<ChannelNoiseSelfTest*> m_channelTests;
    float m_countToMillivolt = 0.0197f;
    bool m_bottomOk = false;
    int m_bottomLostCounter = 0;
    int m_bottomLostLimit = 3;
    // m_rawMaps and m_filteredMaps are read by channel index through rawGainNoiseMap and
    // filteredGainNoiseMap, which use operator[].
    QList<GainNoiseMap> m_rawMaps;
    QList<GainNoiseMap> m_filteredMaps;
    std::unique_ptr<NoiseDetection> m_noiseDetection;
    // Read only through now(); setClock replaces it, so tests can step time without waiting.
    std::function<qint64()> m_clock;
};
