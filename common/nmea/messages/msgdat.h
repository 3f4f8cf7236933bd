#pragma once

#include "nmea/nmeamessage.h"

// Depths, speeds, heading and rate of turn in one sentence.
class MsgDat : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(DepthSurface, "type=float")
    NMEA_FIELD(DepthKeel, "type=float")
    NMEA_FIELD(DepthTransducer, "type=float")
    NMEA_FIELD(SpeedGPS, "type=float")
    NMEA_FIELD(SpeedSOGLog, "type=float")
    NMEA_FIELD(SpeedSTWLog, "type=float")
    NMEA_FIELD(Heading, "type=float")
    NMEA_FIELD(ROT, "type=float")
    NMEA_FIELD(LOGDepth, "type=float")
public:
    explicit MsgDat(const QString& id);
};
