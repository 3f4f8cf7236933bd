#pragma once

#include "nmea/nmeamessage.h"

// Recommended minimum GNSS data: position, speed, course and date.
class MsgRmc : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(UtcOfPosition, "type=float fixedDigitsBeforePoint=6")
    NMEA_FIELD(Status, "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V")
    NMEA_FIELD(Latitude, "type=float fixedDigitsBeforePoint=4")
    NMEA_FIELD(NorthOrSouth, "type=string validator=[NS]{1,1} fixedLength=1")
    NMEA_FIELD(Longitude, "type=float fixedDigitsBeforePoint=5")
    NMEA_FIELD(EastOrWest, "type=string validator=[EW]{1,1} fixedLength=1")
    NMEA_FIELD(SpeedOverGroundKnots, "type=float validator=0;1000")
    NMEA_FIELD(CourseOverGroundTrue, "type=float")
    NMEA_FIELD(Date, "type=int fixedLength=6")
    NMEA_FIELD(MagneticVariation, "type=float")
    NMEA_FIELD(VariationEasterlyOrWesterly, "type=string validator=[EW]{1,1} fixedLength=1")
    NMEA_FIELD(ModeIndicator, "type=string canBeNullField=false validator=[ADEFMNPRS]{1,1} fixedLength=1 defaultValue=S")
    NMEA_FIELD(NavigationalStatus, "type=string canBeNullField=false validator=[SCUV]{1,1} fixedLength=1 defaultValue=V")
public:
    explicit MsgRmc(const QString& id);

    // Also refuses a latitude or longitude that is no position, and keeps a
    // body we may send again (at most 82 characters) or refuses it.
    int deserializeParameters(const QString& body) override;
};
