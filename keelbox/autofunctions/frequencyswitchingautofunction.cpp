/*
 * Switches a channel's transducer between its low and high sensor frequency as the range changes.
 * The on/off option, the range threshold and both frequencies are read once here and then followed
 * through change signals. A change to the option or the threshold re-runs the check for the
 * current range. A change to either frequency rewrites the sensor frequency only when the
 * transducer was running on the old value. Every frequency written is also published to the peer
 * program.
 */
#include "autofunctions/frequencyswitchingautofunction.h"

#include "settings/esoptionssetup.h"
#include "settings/estransducersetup.h"

FrequencySwitchingAutoFunction::FrequencySwitchingAutoFunction(ESSetup* setup, ESRuntime* runtime, int channel,
                                                               QObject* parent)
    : ESTransducerAutoFunctions(setup, runtime, channel, parent)
{
    // An option value of 0 means on; any other value turns switching off.
    m_frequencyAutoOn = m_options->getFrequencyAutoFunction() == 0;
    m_lowFrequency = m_transducer->getSensorFrequencyLow();
    m_highFrequency = m_transducer->getSensorFrequencyHigh();
    // Going through the setter checks the current range at once with the values just loaded.
    setFrequencyChangingRange(m_transducer->getSwitchToLowFreqBelowRange());
    connect(m_options, &ESOptionsSetup::FrequencyAutoFunctionChanged, this,
            &FrequencySwitchingAutoFunction::setFrequencyAutoFunctionOnOff);
    connect(m_transducer, &EsTransducerSetup::SwitchToLowFreqBelowRangeChanged, this,
            &FrequencySwitchingAutoFunction::setFrequencyChangingRange);
    connect(m_transducer, &EsTransducerSetup::SensorFrequencyLowChanged, this,
            &FrequencySwitchingAutoFunction::setLowFrequency);
    connect(m_transducer, &EsTransducerSetup::SensorFrequencyHighChanged, this,
            &FrequencySwitchingAutoFunction::setHighFrequency);
}

void FrequencySwitchingAutoFunction::setFrequencyAutoFunctionOnOff(int v)
{
    m_frequencyAutoOn = v == 0;
    applyForCurrentRange();
}

void FrequencySwitchingAutoFunction::setFrequencyChangingRange(int range_index)
{
    m_frequencyChangingRange = range_index;
    applyForCurrentRange();
}

void FrequencySwitchingAutoFunction::setLowFrequency(int v)
{
    // The old low frequency is compared before it is overwritten, so a transducer running on it
    // follows the new value. For example, with old 50, sensor 50 and new 38, the sensor is set to
    // 38; with the sensor on the high frequency, nothing is written.
    const bool inUse = m_transducer->getSensorFrequency() == m_lowFrequency;
    m_lowFrequency = v;
    if (inUse)
        writeFrequency(v);
}

void FrequencySwitchingAutoFunction::setHighFrequency(int v)
{
    const bool inUse = m_transducer->getSensorFrequency() == m_highFrequency;
    m_highFrequency = v;
    if (inUse)
        writeFrequency(v);
}

void FrequencySwitchingAutoFunction::rangeChanged(int range_index)
{
    // When both frequencies are equal there is nothing to switch between.
    if (!m_autoFunctionsOn || !m_frequencyAutoOn || m_lowFrequency == m_highFrequency)
        return;
    const int frequency = m_transducer->getSensorFrequency();
    // Only a sensor already on one of the two frequencies is switched. With a threshold of 3,
    // range 4 on the high frequency goes to low, and range 3 on the low frequency goes back to
    // high. Any other frequency is left as it is.
    if (frequency == m_highFrequency && range_index > m_frequencyChangingRange)
        writeFrequency(m_lowFrequency);
    else if (frequency == m_lowFrequency && range_index <= m_frequencyChangingRange)
        writeFrequency(m_highFrequency);
}

void FrequencySwitchingAutoFunction::writeFrequency(int frequency)
{
    // Negative frequencies are not written or published.
    if (frequency < 0)
        return;
    m_transducer->setSensorFrequency(frequency);
    publish(m_transducer, QStringLiteral("SensorFrequency"));
}
