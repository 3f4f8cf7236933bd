#pragma once

#include "nmea/nmeamessage.h"

// Notice that an SFI is taken. Always sent with the proprietary talker.
class MsgVeviSfiTkn : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(SourceSfi, "type=string")
    NMEA_FIELD(SfiTaken, "type=string")
public:
    explicit MsgVeviSfiTkn(const QString& id);
};
