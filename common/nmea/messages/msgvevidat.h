#pragma once

#include "nmea/nmeamessage.h"

// Speeds, signal qualities, temperature and tilt of a speed log. Always sent with the proprietary talker.
class MsgVeviDat : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(SystemId, "type=int canBeNullField=false validator=1;4")
    NMEA_FIELD(FwdSpeed, "type=float")
    NMEA_FIELD(FwdSignalQuality, "type=int")
    NMEA_FIELD(AftSpeed, "type=float")
    NMEA_FIELD(AftSignalQuality, "type=int")
    NMEA_FIELD(Temperature, "type=float")
    NMEA_FIELD(TiltDegX, "type=float")
    NMEA_FIELD(TiltDegY, "type=float")
    NMEA_FIELD(TiltDegZ, "type=float")
public:
    explicit MsgVeviDat(const QString& id);
};
