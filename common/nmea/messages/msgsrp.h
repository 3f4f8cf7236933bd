#pragma once

#include "nmea/nmeamessage.h"

// Instance number, MAC address and IP address of a unit.
class MsgSrp : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(InstanceNumber, "type=int")
    NMEA_FIELD(MacAddress, "type=string validator=([0-9A-F]{2}[:-]){5}([0-9A-F]{2})")
    NMEA_FIELD(IpAddress, "type=string")
public:
    explicit MsgSrp(const QString& id);
};
