#pragma once

#include <QDataStream>
#include <QMetaType>

// The nine signal statistics of a channel (signal, noise and SNR minimum,
// maximum and median), kept with a history point but never stored in a file.
struct HistorySignalPropertiesData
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

Q_DECLARE_METATYPE(HistorySignalPropertiesData)

QDataStream& operator<<(QDataStream& stream, const HistorySignalPropertiesData& data);
QDataStream& operator>>(QDataStream& stream, HistorySignalPropertiesData& data);
