/*
 * Declares the DBT sentence: the depth below the transducer in three units, each followed by a
 * non-null unit letter fixed to f, M or F and defaulting to it.
 */
#pragma once

#include "nmea/nmeamessage.h"

// Depth below transducer in feet, metres and fathoms.
class MsgDbt : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(DepthBlwTransducerFeet, "type=float")
    NMEA_FIELD(Feet, "type=string validator=f{1,1} fixedLength=1 defaultValue=f canBeNullField=false")
    NMEA_FIELD(DepthBlwTransducerMeters, "type=float")
    NMEA_FIELD(Meters, "type=string validator=M{1,1} fixedLength=1 defaultValue=M canBeNullField=false")
    NMEA_FIELD(DepthBlwTransducerFathoms, "type=float")
    NMEA_FIELD(Fathoms, "type=string validator=F{1,1} fixedLength=1 defaultValue=F canBeNullField=false")
public:
    explicit MsgDbt(const QString& id);
};
