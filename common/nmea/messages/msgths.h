/*
 * Declares the THS message: a float true heading and a mode letter that may not be null and
 * defaults to V.
 */
#pragma once

#include "nmea/nmeamessage.h"

// True heading with its mode.
class MsgThs : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(HeadingTrue, "type=float")
    NMEA_FIELD(ModeIndicator, "type=string canBeNullField=false validator=[AEMSV]{1,1} fixedLength=1 defaultValue=V")
public:
    explicit MsgThs(const QString& id);
};
