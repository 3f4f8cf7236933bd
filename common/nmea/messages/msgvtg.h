/*
 * Declares true and magnetic course, then speed in knots and in km/h limited to 0 to 1000, each
 * with a one-letter unit field that has no default; the mode indicator takes one of seven letters
 * and defaults to N.
 */
#pragma once

#include "nmea/nmeamessage.h"

// Course over ground and ground speed.
class MsgVtg : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(CourseOverGroundTrue, "type=float")
    NMEA_FIELD(True, "type=string validator=T{1,1} fixedLength=1")
    NMEA_FIELD(CourseOverGroundMagnetic, "type=float")
    NMEA_FIELD(Magnetic, "type=string validator=M{1,1} fixedLength=1")
    NMEA_FIELD(SpeedOverGroundKnots, "type=float validator=0;1000")
    NMEA_FIELD(Knots, "type=string validator=N{1,1} fixedLength=1")
    NMEA_FIELD(SpeedOverGroundKmPerH, "type=float validator=0;1000")
    NMEA_FIELD(KmPerH, "type=string validator=K{1,1} fixedLength=1")
    NMEA_FIELD(ModeIndicator, "type=string canBeNullField=false validator=[ADEMPSN]{1,1} fixedLength=1 defaultValue=N")
public:
    explicit MsgVtg(const QString& id);
};
