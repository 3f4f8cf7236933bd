#pragma once

#include "processing/signalnoisecalculator.h"
#include "processing/signalproperties.h"

#include <QList>
#include <QObject>
#include <QString>

class ESOptionsSetup;
class EsTransducerSetup;
class NoiseSelfTestResults;

// The noise self-test of one channel at one frequency: the noise with the
// transmitter silent (external), then at full power at the highest and the
// lowest combined gain (internal), ten pings each after three settling pings.
// Stores the figures in its results object and grades the test.
class NoiseSelfTest : public QObject
{
    Q_OBJECT
public:
    NoiseSelfTest(int channel, EsTransducerSetup* transducer, ESOptionsSetup* options,
                  NoiseSelfTestResults* results, QObject* parent = nullptr);

    // One ping's noise and peak figures, and its filtered and raw peaks.
    void addValues(float noise, float peak, int filteredPeak, int rawPeak);
    bool isTestRunning() const { return m_externalRunning || m_internalGain12Running || m_internalGain1Running; }
    QString getStringForLogging() const;
    static bool isTestResultOk(int value, int reference) { return value < 5 * reference; }

    NoiseSelfTestResults* results() const { return m_results; }

public slots:
    void startTests();
    void endTests();
    void cancelTests();
    void clearResultsFromFile();

signals:
    void testFinished(bool canceled);

private:
    enum class Phase { External, InternalGain12, InternalGain1 };

    void startPhase(Phase phase);
    void applyPhaseSettings(Phase phase);
    void endExternalPhase();
    void endInternalPhase(int& filteredMedian, int& rawMedian, bool& pass);
    void storeResults();
    QString testText(const QString& kind, const SignalProperties& noise, const SignalProperties& peaks) const;

    int m_channel;
    EsTransducerSetup* m_transducer;
    ESOptionsSetup* m_options;
    NoiseSelfTestResults* m_results;

    bool m_externalRunning = false;
    bool m_internalGain12Running = false;
    bool m_internalGain1Running = false;
    SignalProperties m_externalNoise;
    SignalProperties m_internalNoise;
    SignalProperties m_externalPeaks;
    SignalProperties m_internalPeaks;
    int m_frequencyIndex = 0;
    int m_frequencyKHz = 0;
    QString m_testDate;
    SignalNoiseCalculator m_noiseCalculator;
    SignalNoiseCalculator m_peakCalculator;
    QList<int> m_filteredPeaks;
    QList<int> m_rawPeaks;
    int m_filteredMedianGain1 = 0;
    int m_rawMedianGain1 = 0;
    int m_filteredMedianGain12 = 0;
    int m_rawMedianGain12 = 0;
    bool m_passGain1 = false;
    bool m_passGain12 = false;
    int m_pingsPerPhase = 10;
    int m_pingsSkipped = 3;
    int m_skipCount = 0;
    int m_averaging = 0;
};
