/*
 * Runs one channel's noise self-test as a chain of NoiseSelfTest runs. startTests launches the
 * low-frequency test, and when it finishes uncanceled on a transducer whose high and low
 * frequencies differ, the high-frequency test follows. Both tests report to currentTestFinished,
 * and m_current tracks the running one so isTestRunning and cancelTests act on it. Before each run
 * the transducer's sensor frequency is set and serialized. saveSettings belongs before the start,
 * since the tests change transducer settings that restoreSettings writes back and serializes
 * afterwards.
 */
#include "processing/channelnoiseselftest.h"

#include "processing/noiseselftest.h"
#include "settings/esoptionssetup.h"
#include "settings/estransducersetup.h"

ChannelNoiseSelfTest::ChannelNoiseSelfTest(NoiseSelfTest* lowFrequency, NoiseSelfTest* highFrequency,
                                           EsTransducerSetup* transducer, ESOptionsSetup* options, QObject* parent)
    : QObject(parent)
    , m_low(lowFrequency)
    , m_high(highFrequency)
    , m_current(lowFrequency)
    , m_transducer(transducer)
    , m_options(options)
{
    connect(m_low, &NoiseSelfTest::testFinished, this, &ChannelNoiseSelfTest::currentTestFinished);
    connect(m_high, &NoiseSelfTest::testFinished, this, &ChannelNoiseSelfTest::currentTestFinished);
}

bool ChannelNoiseSelfTest::isTestRunning() const
{
    return m_current->isTestRunning();
}

bool ChannelNoiseSelfTest::transducerHasTwoFrequencies() const
{
    return m_transducer->getSensorFrequencyHigh() != m_transducer->getSensorFrequencyLow();
}

void ChannelNoiseSelfTest::startTests()
{
    // With a single frequency the high test never runs in this sequence, so its stored results are
    // cleared.
    if (!transducerHasTwoFrequencies())
        m_high->clearResultsFromFile();
    startFrequencyTest(m_low, m_transducer->getSensorFrequencyLow());
}

void ChannelNoiseSelfTest::startFrequencyTest(NoiseSelfTest* test, int frequency)
{
    // m_current is switched before starting so a finish signal or a cancel from the new test is
    // matched to it.
    m_current = test;
    m_transducer->setSensorFrequency(frequency);
    m_transducer->serializeSingleProperty(QStringLiteral("SensorFrequency"));
    test->startTests();
}

void ChannelNoiseSelfTest::currentTestFinished(bool canceled)
{
    if (canceled) {
        emit testFinished(true);
        return;
    }
    // The m_current check ends the chain after the high test: low finished starts high, high
    // finished reports success.
    if (transducerHasTwoFrequencies() && m_current != m_high) {
        startFrequencyTest(m_high, m_transducer->getSensorFrequencyHigh());
        return;
    }
    emit testFinished(false);
}

void ChannelNoiseSelfTest::cancelTests()
{
    m_current->cancelTests();
}

void ChannelNoiseSelfTest::saveSettings()
{
    m_savedCombinedGain = m_transducer->getCombinedGain();
    m_savedPowerPercentage = m_transducer->getPowerPercentage();
    m_savedRange = m_transducer->getRange();
    m_savedSensorFrequency = m_transducer->getSensorFrequency();
    m_savedAutoFunctions = m_options->getAutoFunctions();
}

void ChannelNoiseSelfTest::restoreSettings()
{
    m_transducer->setCombinedGain(m_savedCombinedGain);
    m_transducer->setPowerPercentage(m_savedPowerPercentage);
    m_transducer->setRange(m_savedRange);
    m_transducer->setSensorFrequency(m_savedSensorFrequency);
    m_options->setAutoFunctions(m_savedAutoFunctions);
    for (const char* name : {"CombinedGain", "PowerPercentage", "Range", "SensorFrequency"})
        m_transducer->serializeSingleProperty(QString::fromLatin1(name));
    m_options->serializeSingleProperty(QStringLiteral("AutoFunctions"));
}

QString ChannelNoiseSelfTest::getStringForLogging() const
{
    QString text = m_low->getStringForLogging();
    if (transducerHasTwoFrequencies())
        text += QLatin1Char('\n') + m_high->getStringForLogging();
    return text;
}
