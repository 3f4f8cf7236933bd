/*
 * Holds a store of sentence field values, one per NMEA_FIELD line. Each field is described by its
 * definition text: its type and, optionally, a validator, a fixed length, whether it may be a null
 * field and a default value. For example, the status fields accept one character matching [AV],
 * may not be null and default to V, while the distance unit fields accept only N. instance() gives
 * the shared store, and the constructor turns the texts into field objects through
 * StoreFields::build.
 */
#pragma once

#include "nmea/nmeafield.h"

#include <QObject>

// The values read when HDT, ROT, MTW and VBW are sent. Nothing writes them,
// so those sentences go out with empty (or default) fields.
class NmeaOutputData : public QObject
{
    Q_OBJECT
    NMEA_FIELD(UtcOfPosition, "type=float validityLimit=20")
    NMEA_FIELD(Latitude, "type=float")
    NMEA_FIELD(NorthOrSouth, "type=string")
    NMEA_FIELD(Longitude, "type=float")
    NMEA_FIELD(EastOrWest, "type=string")
    NMEA_FIELD(SpeedOverGroundKnots, "type=float")
    NMEA_FIELD(SpeedOverGroundKmPerH, "type=float")
    NMEA_FIELD(CourseOverGroundTrue, "type=float")
    NMEA_FIELD(CourseOverGroundMagnetic, "type=float")
    NMEA_FIELD(THS_ModeIndicator, "type=string canBeNullField=false validator=[AEMSV]{1,1} fixedLength=1 defaultValue=V")
    NMEA_FIELD(HeadingTrueString, "type=string validator=T{1,1} fixedLength=1")
    NMEA_FIELD(HeadingTrue, "type=float")
    NMEA_FIELD(LongitudinalWaterSpeed, "type=float")
    NMEA_FIELD(TransverseWaterSpeed, "type=float")
    NMEA_FIELD(StatusWaterSpeed, "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V")
    NMEA_FIELD(SternTransverseWaterSpeed, "type=float")
    NMEA_FIELD(StatusSternWaterSpeed, "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V")
    NMEA_FIELD(Qv7LongitudinalWaterSpeed, "type=float")
    NMEA_FIELD(Qv7StatusWaterSpeed, "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V")
    NMEA_FIELD(LongitudinalGroundSpeed, "type=float")
    NMEA_FIELD(TransverseGroundSpeed, "type=float")
    NMEA_FIELD(StatusGroundSpeed, "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V")
    NMEA_FIELD(SternTransverseGroundSpeed, "type=float")
    NMEA_FIELD(StatusSternGroundSpeed, "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V")
    NMEA_FIELD(IIVBW_TransverseGroundSpeed, "type=float")
    NMEA_FIELD(DepthBlwTransducerFeet, "type=float")
    NMEA_FIELD(DepthBlwTransducerMeters, "type=float")
    NMEA_FIELD(DepthBlwTransducerFathoms, "type=float")
    NMEA_FIELD(OffsetFromTransducerMeters, "type=float")
    NMEA_FIELD(MaximumRangeScale, "type=float")
    NMEA_FIELD(DepthBlwSurfaceFeet, "type=float")
    NMEA_FIELD(DepthBlwSurfaceMeters, "type=float")
    NMEA_FIELD(DepthBlwSurfaceFathoms, "type=float")
    NMEA_FIELD(DepthBlwKeelFeet, "type=float")
    NMEA_FIELD(DepthBlwKeelMeters, "type=float")
    NMEA_FIELD(DepthBlwKeelFathoms, "type=float")
    NMEA_FIELD(BottomEchoStrength, "type=int")
    NMEA_FIELD(TransducerFrequency, "type=int")
    NMEA_FIELD(TransducerPosition, "type=string")
    NMEA_FIELD(DepthBlwTransducerMetersFromLOG, "type=float")
    NMEA_FIELD(ROT, "type=float")
    NMEA_FIELD(TotalCumulativeWaterDistance, "type=float")
    NMEA_FIELD(TotalCumulativeWaterDistanceString, "type=string validator=N{1,1} fixedLength=1")
    NMEA_FIELD(WaterDistanceSinceReset, "type=float")
    NMEA_FIELD(WaterDistanceSinceResetString, "type=string validator=N{1,1} fixedLength=1")
    NMEA_FIELD(TotalCumulativeGroundDistance, "type=float")
    NMEA_FIELD(TotalCumulativeGroundDistanceString, "type=string validator=N{1,1} fixedLength=1")
    NMEA_FIELD(GroundDistanceSinceReset, "type=float")
    NMEA_FIELD(GroundDistanceSinceResetString, "type=string validator=N{1,1} fixedLength=1")
    NMEA_FIELD(WaterTemperature, "type=float")
public:
    // Created without parent on first use; lives until the program ends.
    static NmeaOutputData* instance();

    // Builds its own field objects, so a store made here is separate from the one instance()
    // returns.
    explicit NmeaOutputData(QObject* parent = nullptr);
};
