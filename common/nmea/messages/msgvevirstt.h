#pragma once

#include "nmea/nmeamessage.h"

// Trip reset of a speed log. Always sent with the proprietary talker.
class MsgVeviRstt : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(DummyParameter, "type=string")
public:
    explicit MsgVeviRstt(const QString& id);
};
