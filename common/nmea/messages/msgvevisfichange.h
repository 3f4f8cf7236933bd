#pragma once

#include "nmea/nmeamessage.h"

// Announcement of a changed SFI. Always sent with the proprietary talker.
class MsgVeviSfiChange : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(NewSfi, "type=string")
    NMEA_FIELD(OldSfi, "type=string")
public:
    explicit MsgVeviSfiChange(const QString& id);
};
