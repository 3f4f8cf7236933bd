/*
 * Declares the DBK sentence: the depth in feet, metres and fathoms, each followed by a non-null
 * unit letter that must be exactly f, M or F.
 */
#pragma once

#include "nmea/nmeamessage.h"

// Depth below keel in feet, metres and fathoms.
class MsgDbk : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(DepthBlwKeelFeet, "type=float")
    NMEA_FIELD(Feet, "type=string validator=f{1,1} fixedLength=1 defaultValue=f canBeNullField=false")
    NMEA_FIELD(DepthBlwKeelMeters, "type=float")
    NMEA_FIELD(Meters, "type=string validator=M{1,1} fixedLength=1 defaultValue=M canBeNullField=false")
    NMEA_FIELD(DepthBlwKeelFathoms, "type=float")
    NMEA_FIELD(Fathoms, "type=string validator=F{1,1} fixedLength=1 defaultValue=F canBeNullField=false")
public:
    explicit MsgDbk(const QString& id);
};
