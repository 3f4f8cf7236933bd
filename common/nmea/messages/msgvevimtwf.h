#pragma once

#include "nmea/nmeamessage.h"

// Water temperature of a speed log. Always sent with the proprietary talker.
class MsgVeviMtwf : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(WaterTemperature, "type=float")
    NMEA_FIELD(Celsius, "type=string validator=C{1,1} fixedLength=1 defaultValue=C canBeNullField=false")
public:
    explicit MsgVeviMtwf(const QString& id);
};
