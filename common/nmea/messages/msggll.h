#pragma once

#include "nmea/nmeamessage.h"

// Geographic position: latitude, longitude and time.
class MsgGll : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(Latitude, "type=float fixedDigitsBeforePoint=4")
    NMEA_FIELD(NorthOrSouth, "type=string validator=[NS]{1,1} fixedLength=1")
    NMEA_FIELD(Longitude, "type=float fixedDigitsBeforePoint=5")
    NMEA_FIELD(EastOrWest, "type=string validator=[EW]{1,1} fixedLength=1")
    NMEA_FIELD(UtcOfPosition, "type=float fixedDigitsBeforePoint=6")
    NMEA_FIELD(Status, "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V")
    NMEA_FIELD(ModeIndicator, "type=string canBeNullField=false validator=[ADEMSN]{1,1} fixedLength=1 defaultValue=N")
public:
    explicit MsgGll(const QString& id);

    // Also refuses a latitude or longitude that is no position, and keeps a
    // body we may send again (at most 82 characters) or refuses it.
    int deserializeParameters(const QString& body) override;
};
