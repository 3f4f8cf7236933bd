/*
 * Writes and reads the nine signal, noise and SNR statistics as floats in one fixed order, so a
 * stream can be read back only in the order it was written.
 */
#include "historysignalpropertiesdata.h"

QDataStream& operator<<(QDataStream& stream, const HistorySignalPropertiesData& data)
{
    return stream << data.signalMin << data.signalMax << data.signalMedian << data.noiseMin << data.noiseMax
                  << data.noiseMedian << data.snrMin << data.snrMax << data.snrMedian;
}

QDataStream& operator>>(QDataStream& stream, HistorySignalPropertiesData& data)
{
    return stream >> data.signalMin >> data.signalMax >> data.signalMedian >> data.noiseMin >> data.noiseMax
        >> data.noiseMedian >> data.snrMin >> data.snrMax >> data.snrMedian;
}
