/*
 * Declares four float distances, cumulative total and then since reset, for water and then ground;
 * each is followed by a unit field that accepts only N, may not be null and defaults to N.
 */
#pragma once

#include "nmea/nmeamessage.h"

// Distance log: water and ground distances.
class MsgVlw : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(TotalCumulativeWaterDistance, "type=float")
    NMEA_FIELD(TotalCumulativeWaterDistanceString, "type=string validator=N{1,1} fixedLength=1 defaultValue=N canBeNullField=false")
    NMEA_FIELD(WaterDistanceSinceReset, "type=float")
    NMEA_FIELD(WaterDistanceSinceResetString, "type=string validator=N{1,1} fixedLength=1 defaultValue=N canBeNullField=false")
    NMEA_FIELD(TotalCumulativeGroundDistance, "type=float")
    NMEA_FIELD(TotalCumulativeGroundDistanceString, "type=string validator=N{1,1} fixedLength=1 defaultValue=N canBeNullField=false")
    NMEA_FIELD(GroundDistanceSinceReset, "type=float")
    NMEA_FIELD(GroundDistanceSinceResetString, "type=string validator=N{1,1} fixedLength=1 defaultValue=N canBeNullField=false")
public:
    // Keeps the talker it is given.
    explicit MsgVlw(const QString& id);
};
