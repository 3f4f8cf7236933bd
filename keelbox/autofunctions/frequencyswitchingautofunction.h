#pragma once

#include "autofunctions/estransducerautofunctions.h"

// Switches a dual-frequency transducer to its low frequency above a
// configured range and back to its high frequency at or below it.
class FrequencySwitchingAutoFunction : public ESTransducerAutoFunctions
{
    Q_OBJECT
public:
    FrequencySwitchingAutoFunction(ESSetup* setup, ESRuntime* runtime, int channel, QObject* parent);
    using ESTransducerAutoFunctions::depthChanged;

    void destroyConnections() override {}
    void setValuesAndCreateConnections() override {}

public slots:
    void depthChanged(double, bool) override {}
    void rangeChanged(int range_index) override;
    void setFrequencyAutoFunctionOnOff(int v);
    void setFrequencyChangingRange(int range_index);
    void setLowFrequency(int v);
    void setHighFrequency(int v);

private:
    void writeFrequency(int frequency);

    bool m_frequencyAutoOn = false;
    int m_frequencyChangingRange = 0;
    int m_lowFrequency = 0;
    int m_highFrequency = 0;
};
