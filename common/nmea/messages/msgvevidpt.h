#pragma once

#include "nmea/nmeamessage.h"

// Depth with bottom echo strength, transducer frequency and position. Always sent with the proprietary talker.
class MsgVeviDpt : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(DepthBlwTransducerMeters, "type=float")
    NMEA_FIELD(OffsetFromTransducerMeters, "type=float")
    NMEA_FIELD(MaximumRangeScale, "type=float")
    NMEA_FIELD(BottomEchoStrength, "type=int")
    NMEA_FIELD(TransducerFrequency, "type=int")
    NMEA_FIELD(TransducerPosition, "type=string")
public:
    explicit MsgVeviDpt(const QString& id);
};
