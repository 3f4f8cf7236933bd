#pragma once

#include "nmea/nmeamessage.h"

// System command. Always sent with the proprietary talker.
class MsgVeviSyc : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(CommandId, "type=int validator=0;3 fixedLength=1")
public:
    explicit MsgVeviSyc(const QString& id);
};
