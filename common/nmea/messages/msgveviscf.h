#pragma once

#include "nmea/nmeamessage.h"

// Sets system name, IP address, SFIs (without prefix) and group (1 to 8). Always sent with the proprietary talker.
class MsgVeviScf : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(SystemName, "type=string")
    NMEA_FIELD(IP1, "type=string")
    NMEA_FIELD(IP2, "type=string")
    NMEA_FIELD(IP3, "type=string")
    NMEA_FIELD(IP4, "type=string")
    NMEA_FIELD(LocalSfi, "type=string")
    NMEA_FIELD(PairedSfi, "type=string")
    NMEA_FIELD(Group, "type=int validator=1;8")
public:
    explicit MsgVeviScf(const QString& id);
};
