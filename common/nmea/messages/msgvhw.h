/*
 * Declares four values, each followed by a one-letter unit field that accepts only its own letter
 * (T, M, N or K), may not be null and defaults to that letter; the constructor keeps the caller's
 * talker.
 */
#pragma once

#include "nmea/nmeamessage.h"

// Water speed and heading.
class MsgVhw : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(HeadingTrue, "type=float")
    NMEA_FIELD(HeadingTrueString, "type=string validator=T{1,1} fixedLength=1 defaultValue=T canBeNullField=false")
    NMEA_FIELD(HeadingMagnetic, "type=float")
    NMEA_FIELD(HeadingMagneticString, "type=string validator=M{1,1} fixedLength=1 defaultValue=M canBeNullField=false")
    NMEA_FIELD(LongitudinalWaterSpeed, "type=float")
    NMEA_FIELD(Knots, "type=string validator=N{1,1} fixedLength=1 defaultValue=N canBeNullField=false")
    NMEA_FIELD(LongitudinalWaterSpeedKm, "type=float")
    NMEA_FIELD(Kilometers, "type=string validator=K{1,1} fixedLength=1 defaultValue=K canBeNullField=false")
public:
    explicit MsgVhw(const QString& id);
};
