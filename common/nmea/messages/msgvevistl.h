#pragma once

#include "nmea/nmeamessage.h"

// Trip and total distance of a speed log. Always sent with the proprietary talker.
class MsgVeviStl : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(Trip, "type=float")
    NMEA_FIELD(Total, "type=float")
public:
    explicit MsgVeviStl(const QString& id);
};
