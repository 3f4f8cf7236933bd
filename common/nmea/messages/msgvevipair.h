#pragma once

#include "nmea/nmeamessage.h"

// Pairing ("P") or unpairing ("U") of a display with a junction box. Always sent with the proprietary talker.
class MsgVeviPair : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(SourceSfi, "type=string")
    NMEA_FIELD(DestinationSfi, "type=string")
    NMEA_FIELD(PairDevices, "type=string")
public:
    explicit MsgVeviPair(const QString& id);
};
