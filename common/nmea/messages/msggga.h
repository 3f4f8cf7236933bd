#pragma once

#include "nmea/nmeamessage.h"

// GNSS fix data: time, position, fix quality and satellites.
class MsgGga : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(UtcOfPosition, "type=float fixedDigitsBeforePoint=6")
    NMEA_FIELD(Latitude, "type=float fixedDigitsBeforePoint=4")
    NMEA_FIELD(NorthOrSouth, "type=string validator=[NS]{1,1} fixedLength=1")
    NMEA_FIELD(Longitude, "type=float fixedDigitsBeforePoint=5")
    NMEA_FIELD(EastOrWest, "type=string validator=[EW]{1,1} fixedLength=1")
    NMEA_FIELD(GpsQualityIndicator, "type=int canBeNullField=false fixedLength=1 validator=0;8 defaultValue=0")
    // Up to 99: a receiver tracking more than 30 satellites must not lose its position.
    NMEA_FIELD(NumberOfSatellitesInUse, "type=int fixedLength=2 validator=0;99")
    NMEA_FIELD(HorizontalDilutionOfPrecision, "type=float")
    NMEA_FIELD(AntennaAltitude, "type=float")
    NMEA_FIELD(UnitsOfAntennaAltitude, "type=string fixedLength=1 validator=M{1,1}")
    NMEA_FIELD(GeoidalSeparation, "type=float")
    NMEA_FIELD(UnitsOfGeoidalSeparation, "type=string fixedLength=1 validator=M{1,1}")
    NMEA_FIELD(AgeOfDifferentialGpsData, "type=float")
    NMEA_FIELD(DifferentialReferenceStationId, "type=int fixedLength=4 validator=0;1023")
public:
    explicit MsgGga(const QString& id);

    // Also takes a one-digit satellite count (kept with two digits), refuses
    // a latitude or longitude that is no position, and keeps a body we may
    // send again (at most 82 characters) or refuses it.
    int deserializeParameters(const QString& body) override;
};
