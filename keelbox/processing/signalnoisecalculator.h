#pragma once

#include "processing/signalproperties.h"

#include <QList>

// Three parallel series of per-ping figures (signal, noise, SNR) and their
// smoothed minimum, maximum and median.
class SignalNoiseCalculator
{
public:
    void addValues(float signal, float noise, float snr);
    int size() const { return m_series[0].size(); }
    void clear();
    SignalProperties calculateResults(int averaging) const;

private:
    QList<float> m_series[3];
};
