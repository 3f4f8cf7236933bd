/*
 * Declares the DTM record as a QObject with eight NMEA_FIELD fields. The offsets are plain strings
 * with no validator. The datum codes are fixed at three and one characters, and each hemisphere
 * field accepts exactly one letter, N or S, or E or W.
 */
#pragma once

#include "nmea/nmeafield.h"

#include <QObject>

// The last DTM (datum reference) of one channel.
class DtmData : public QObject
{
    Q_OBJECT
    NMEA_FIELD(LocalDatum, "type=string fixedLength=3")
    NMEA_FIELD(LocalDatumSubdivCode, "type=string fixedLength=1")
    NMEA_FIELD(LatitudeOffset, "type=string")
    NMEA_FIELD(NorthOrSouth, "type=string validator=[NS]{1,1} fixedLength=1")
    NMEA_FIELD(LongitudeOffset, "type=string")
    NMEA_FIELD(EastOrWest, "type=string validator=[EW]{1,1} fixedLength=1")
    NMEA_FIELD(AltitudeOffset, "type=string")
    NMEA_FIELD(ReferenceDatum, "type=string fixedLength=3")
public:
    explicit DtmData(QObject* parent = nullptr);
};
