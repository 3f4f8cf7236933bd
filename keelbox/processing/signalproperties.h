#pragma once

#include <QMetaType>

// Minimum, maximum and median of the three series of a signal/noise
// calculator.
struct SignalProperties
{
    float signalMin = -1.0f;
    float signalMax = -1.0f;
    float signalMedian = -1.0f;
    float noiseMin = -1.0f;
    float noiseMax = -1.0f;
    float noiseMedian = -1.0f;
    float snrMin = -1.0f;
    float snrMax = -1.0f;
    float snrMedian = -1.0f;
};

Q_DECLARE_METATYPE(SignalProperties)
