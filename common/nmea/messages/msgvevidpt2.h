#pragma once

#include "nmea/nmeamessage.h"

// Depth of a further channel, registered as "DPT2"; it reports the type "DPT". Always sent with the proprietary talker.
class MsgVeviDpt2 : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(DepthBlwTransducerMeters, "type=float")
    NMEA_FIELD(OffsetFromTransducerMeters, "type=float")
    NMEA_FIELD(MaximumRangeScale, "type=float")
    NMEA_FIELD(BottomEchoStrength, "type=int")
    NMEA_FIELD(TransducerFrequency, "type=int")
    NMEA_FIELD(TransducerPosition, "type=string")
public:
    explicit MsgVeviDpt2(const QString& id);
};
