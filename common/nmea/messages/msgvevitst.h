#pragma once

#include "nmea/nmeamessage.h"

// Simulation settings of a speed log. Always sent with the proprietary talker.
class MsgVeviTst : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(SystemId, "type=int validator=1;2 fixedLength=1")
    NMEA_FIELD(SimulationOnOff, "type=int validator=2;3 fixedLength=1")
    NMEA_FIELD(SimulatedSpeed, "type=string fixedLength=5")
    NMEA_FIELD(Reserved1, "type=string fixedLength=2 defaultValue=00")
    NMEA_FIELD(Reserved2, "type=string fixedLength=4 defaultValue=1000")
public:
    explicit MsgVeviTst(const QString& id);
};
