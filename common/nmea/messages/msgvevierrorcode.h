#pragma once

#include "nmea/nmeamessage.h"

// The latest communication error and its count. Always sent with the proprietary talker.
class MsgVeviErrorcode : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(ErrorId, "type=int")
    NMEA_FIELD(ErrorCount, "type=int")
public:
    explicit MsgVeviErrorcode(const QString& id);
};
