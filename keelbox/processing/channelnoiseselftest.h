#pragma once

#include <QObject>
#include <QString>

class ESOptionsSetup;
class EsTransducerSetup;
class NoiseSelfTest;

// The noise self-test of one channel: the low-frequency test, then, when the
// transducer has two frequencies, the high-frequency one. Saves and puts back
// the transducer settings the tests change.
class ChannelNoiseSelfTest : public QObject
{
    Q_OBJECT
public:
    ChannelNoiseSelfTest(NoiseSelfTest* lowFrequency, NoiseSelfTest* highFrequency, EsTransducerSetup* transducer,
                         ESOptionsSetup* options, QObject* parent = nullptr);

    bool isTestRunning() const;
    NoiseSelfTest* currentTest() const { return m_current; }
    NoiseSelfTest* lowFrequencyTest() const { return m_low; }
    NoiseSelfTest* highFrequencyTest() const { return m_high; }
    QString getStringForLogging() const;
    bool transducerHasTwoFrequencies() const;

public slots:
    void startTests();
    void cancelTests();
    void saveSettings();
    void restoreSettings();
    void currentTestFinished(bool canceled);

signals:
    void testFinished(bool canceled);

private:
    void startFrequencyTest(NoiseSelfTest* test, int frequency);

    NoiseSelfTest* m_low;
    NoiseSelfTest* m_high;
    NoiseSelfTest* m_current;
    EsTransducerSetup* m_transducer;
    ESOptionsSetup* m_options;
    int m_savedCombinedGain = 0;
    int m_savedPowerPercentage = 0;
    int m_savedRange = 0;
    int m_savedSensorFrequency = 0;
    int m_savedAutoFunctions = 0;
};
