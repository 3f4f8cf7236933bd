#pragma once

#include "nmea/nmeamessage.h"

// Total reset of a speed log. Always sent with the proprietary talker.
class MsgVeviRsto : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(DummyParameter, "type=string")
public:
    explicit MsgVeviRsto(const QString& id);
};
