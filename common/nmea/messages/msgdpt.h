#pragma once

#include "nmea/nmeamessage.h"

// Depth with transducer offset and range scale (sent without decimals).
class MsgDpt : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(DepthBlwTransducerMeters, "type=float")
    NMEA_FIELD(OffsetFromTransducerMeters, "type=float")
    NMEA_FIELD(MaximumRangeScale, "type=float sendDecimals=0")
public:
    explicit MsgDpt(const QString& id);
};
