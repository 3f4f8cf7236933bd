#pragma once

#include "nmea/nmeamessage.h"

// Request for the configuration report; the field plays no part. Always sent with the proprietary talker.
class MsgVeviGcf : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(DummyParameter, "type=string")
public:
    explicit MsgVeviGcf(const QString& id);
};
