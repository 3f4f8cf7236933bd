#pragma once

#include "nmea/nmeamessage.h"

// Configuration report, sent in two parts. Always sent with the proprietary talker.
class MsgVeviCfgr : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(MessagePartIndex, "type=int")
    NMEA_FIELD(Param1, "type=string")
    NMEA_FIELD(Param2, "type=string")
    NMEA_FIELD(Param3, "type=string")
    NMEA_FIELD(Param4, "type=string")
    NMEA_FIELD(Param5, "type=string")
    NMEA_FIELD(Param6, "type=string")
    NMEA_FIELD(Param7, "type=string")
    NMEA_FIELD(Param8, "type=string")
public:
    explicit MsgVeviCfgr(const QString& id);
};
