/*
 * Declares the GST message with eight fields: a UTC time kept as a string, then float RMS, ellipse
 * deviations, orientation and per-axis deviations.
 */
#pragma once

#include "nmea/nmeamessage.h"

// Pseudorange error statistics.
class MsgGst : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(GST_UTCtime, "type=string")
    NMEA_FIELD(GST_RMS, "type=float")
    NMEA_FIELD(GST_SmajorStDeviation, "type=float")
    NMEA_FIELD(GST_SminorStDeviation, "type=float")
    NMEA_FIELD(GST_SmajorOrientation, "type=float")
    NMEA_FIELD(GST_LatitudeStDeviation, "type=float")
    NMEA_FIELD(GST_LongitudeStDeviation, "type=float")
    NMEA_FIELD(GST_AltitudeStDeviation, "type=float")
public:
    explicit MsgGst(const QString& id);
};
