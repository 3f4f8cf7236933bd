#pragma once

#include "calibration/calibrationdata.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class SnrCalibrationSetup;
class ESTransducerSelectSetup;
class ESDiagnosticsSetup;
class GainAutoFunctionSetup;
class ESOptionsSetup;
class ESTestScreenSetup;
class EsTransducerSetup;

namespace SnrCalibrationNamespace {

class SnrCalibrationState;
class WaitingState;
class ChannelSelectionState;
class ManualDepthEntryState;
class ReadyState;
class RunningState;
class FinishedState;

// The minimum SNRs of one transducer, remembered over a calibration.
struct TransducerSettings
{
    float lowFreqMinSnr = 0.0f;
    float highFreqMinSnr = 0.0f;
};

// Runs the SNR calibration that the display's wizard drives through the
// calibration settings: puts the transducers into a calibration set-up,
// narrows the bottom search around the known depth, collects the best SNR
// per channel and frequency, and stores the accepted minimum SNRs. Every
// setting it changes is restored when the calibration ends, also when it is
// interrupted by standby, a lost transceiver or a restart.
class SnrCalibrationController : public QObject
{
    Q_OBJECT
public:
    SnrCalibrationController(SnrCalibrationSetup* calibration, ESTransducerSelectSetup* transducers,
                             ESDiagnosticsSetup* diagnostics, GainAutoFunctionSetup* gain, ESOptionsSetup* options,
                             ESTestScreenSetup* testScreen, QObject* parent = nullptr);
    ~SnrCalibrationController() override;

    void addMeasurement(int channel, float snr, float depth);
    bool useBottomLimits() const;
    float getBottomShallowLimit(int channel) const { return channel == 1 ? m_limits[0] : m_limits[2]; }
    float getBottomDeepLimit(int channel) const { return channel == 1 ? m_limits[1] : m_limits[3]; }
    int status() const;

    bool isTransducerConnected(int channel) const;
    bool isTransducerSelectedForCalib(int channel) const;
    bool isDualFrequencyTransducer(int channel) const;
    bool isCurrentLowFrequency(int channel) const;
    bool isCurrentHighFrequency(int channel) const;
    int getCurrentActiveChannel() const;
    bool isChannelCalibrationFinished(int channel) const;

    // For the states.
    void announceStatus(int status);
    void saveSettings();
    void loadSettings();
    void initSettingsForCalibration();
    void switchTransducerToLowFrequency(int channel);
    void switchTransducerToHighFrequency(int channel);
    void switchToChannel(int channel);
    void adjustDepthSettings(int channel, float depth);
    void clearCalibData();
    void updateProgess();
    void resetProgress();
    void applyCalibratedSnr(int channel);
    void writeResultTexts();
    CalibrationData& lowData(int channel) { return channel == 1 ? m_ch1Low : m_ch2Low; }
    CalibrationData& highData(int channel) { return channel == 1 ? m_ch1High : m_ch2High; }
    CalibrationData* currentData(int channel) const { return channel == 1 ? m_ch1Current : m_ch2Current; }
    void setCurrentData(int channel, CalibrationData* data) { (channel == 1 ? m_ch1Current : m_ch2Current) = data; }
    const TransducerSettings& rememberedSettings(int channel) const { return m_remembered[channel == 1 ? 0 : 1]; }

    // Where the remembered settings wait while a calibration runs, so that
    // a restart in the middle of one can put them back.
    QString restoreFilePath() const;

signals:
    void resetBottomDetectionAlgorithm(int channel);

public slots:
    void initCalibration();
    void requestManualDepthEntry();
    void setCalibrationReadyToStart();
    void startCalibration();
    void cancelCalibration();
    void acceptCalibration();
    void finishCalibration();
    void setManualDepthCh1(float dpt);
    void setManualDepthCh2(float) {}
    void resetDepthLimits();
    void setInvalidDepthLimits();
    // Standby or a lost transceiver: a running calibration ends as if
    // cancelled, so the calibration set-up does not stay in place.
    void interruptCalibration();

private:
    EsTransducerSetup* transducer(int channel) const;
    void transitionToState(SnrCalibrationState* state);
    void setManualDepthsToZero();
    void writeLimits(float ch1Shallow, float ch1Deep, float ch2Shallow, float ch2Deep);
    QString resultText(int channel, bool high);
    void storeRestoreFile() const;
    void restoreAfterRestart();

    SnrCalibrationSetup* m_calibration;
    ESTransducerSelectSetup* m_transducers;
    ESDiagnosticsSetup* m_diagnostics;
    GainAutoFunctionSetup* m_gain;
    ESOptionsSetup* m_options;
    ESTestScreenSetup* m_testScreen;
    float m_calibrationMinSnr = 15.0f;
    TransducerSettings m_remembered[2];
    int m_refineResult = 0;
    int m_refineResult2 = 0;
    int m_refineUsingRawData = 0;
    int m_alternativeFilter = 0;
    int m_signalBasedAutoGain = 0;
    int m_autoFunctions = 0;
    int m_frequencyAutoFunction = 0;
    int m_sensorChannelNumber = 0;
    CalibrationData m_ch1Low;
    CalibrationData m_ch1High;
    CalibrationData* m_ch1Current = &m_ch1Low;
    CalibrationData m_ch2Low;
    CalibrationData m_ch2High;
    CalibrationData* m_ch2Current = &m_ch2Low;
    float m_limits[4] = {0.0f, 10000.0f, 0.0f, 10000.0f};
    std::unique_ptr<WaitingState> m_waiting;
    std::unique_ptr<ChannelSelectionState> m_channelSelection;
    std::unique_ptr<ManualDepthEntryState> m_manualDepthEntry;
    std::unique_ptr<ReadyState> m_ready;
    std::unique_ptr<RunningState> m_running;
    std::unique_ptr<FinishedState> m_finished;
    SnrCalibrationState* m_current = nullptr;
};

} // namespace SnrCalibrationNamespace
