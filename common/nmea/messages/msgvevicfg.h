#pragma once

#include "nmea/nmeamessage.h"

// Configuration of a speed log. Always sent with the proprietary talker.
class MsgVeviCfg : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(SystemId, "type=int validator=1;2 fixedLength=1")
    NMEA_FIELD(Mode, "type=int fixedLength=1")
    NMEA_FIELD(PowerLevel, "type=int validator=0;3 fixedLength=1")
    NMEA_FIELD(PulseLength, "type=int validator=0;3 fixedLength=1")
    NMEA_FIELD(RangeOffset, "type=int validator=1;31 fixedLength=2")
    NMEA_FIELD(OutputMessages, "type=int validator=0;9999 fixedLength=4")
public:
    explicit MsgVeviCfg(const QString& id);
};
