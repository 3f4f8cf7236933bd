#pragma once

#include "nmea/nmeamessage.h"

// SFI check. Always sent with the proprietary talker.
class MsgVeviSfiChk : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(NewSfi, "type=string")
    NMEA_FIELD(OldSfi, "type=string")
    NMEA_FIELD(Confirmation, "type=string")
public:
    explicit MsgVeviSfiChk(const QString& id);
};
