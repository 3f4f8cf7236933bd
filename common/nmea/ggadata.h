/*
 * Declares a QObject with the fourteen GGA fields as NMEA_FIELD definitions. Time, latitude and
 * longitude are floats with 6, 4 and 5 fixed digits before the point. Integer ranges such as "0;8"
 * are read as bottom;top. GpsQualityIndicator cannot be null and starts at 0. Units fields accept
 * only "M", and the station id lies between 0 and 1023.
 */
#pragma once

#include "nmea/nmeafield.h"

#include <QObject>

// A record with the fields of the GGA sentence; nothing in this product creates one.
class GgaData : public QObject
{
    Q_OBJECT
    NMEA_FIELD(UtcOfPosition, "type=float fixedDigitsBeforePoint=6")
    NMEA_FIELD(Latitude, "type=float fixedDigitsBeforePoint=4")
    NMEA_FIELD(NorthOrSouth, "type=string validator=[NS]{1,1} fixedLength=1")
    NMEA_FIELD(Longitude, "type=float fixedDigitsBeforePoint=5")
    NMEA_FIELD(EastOrWest, "type=string validator=[EW]{1,1} fixedLength=1")
    NMEA_FIELD(GpsQualityIndicator, "type=int canBeNullField=false fixedLength=1 validator=0;8 defaultValue=0")
    NMEA_FIELD(NumberOfSatellitesInUse, "type=int fixedLength=2 validator=0;99")
    NMEA_FIELD(HorizontalDilutionOfPrecision, "type=float")
    NMEA_FIELD(AntennaAltitude, "type=float")
    NMEA_FIELD(UnitsOfAntennaAltitude, "type=string fixedLength=1 validator=M{1,1}")
    NMEA_FIELD(GeoidalSeparation, "type=float")
    NMEA_FIELD(UnitsOfGeoidalSeparation, "type=string fixedLength=1 validator=M{1,1}")
    NMEA_FIELD(AgeOfDifferentialGpsData, "type=float")
    NMEA_FIELD(DifferentialReferenceStationId, "type=int fixedLength=4 validator=0;1023")
public:
    // Defined in ggadata.cpp, where StoreFields::build is applied to the new object.
    explicit GgaData(QObject* parent = nullptr);
};
