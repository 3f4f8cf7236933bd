#pragma once

#include "nmea/nmeamessage.h"

// Sets the MAC address. Always sent with the proprietary talker.
class MsgVeviMaca : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(MacAddress, "type=string validator=([0-9A-F]{2}[:-]){5}([0-9A-F]{2}) canBeNullField=false")
public:
    explicit MsgVeviMaca(const QString& id);
};
