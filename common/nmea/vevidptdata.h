#pragma once

#include "nmea/nmeafield.h"

#include <QObject>

// The values of the proprietary depth sentence: written by the depth capture,
// read when that sentence is sent.
class VeviDptData : public QObject
{
    Q_OBJECT
    NMEA_FIELD(DepthBlwTransducerMeters, "type=float")
    NMEA_FIELD(OffsetFromTransducerMeters, "type=float")
    NMEA_FIELD(MaximumRangeScale, "type=float")
    NMEA_FIELD(BottomEchoStrength, "type=int")
    NMEA_FIELD(TransducerFrequency, "type=int")
    NMEA_FIELD(TransducerPosition, "type=string")
public:
    explicit VeviDptData(QObject* parent = nullptr);
};
