#pragma once

#include "nmea/nmeamessage.h"

// Standby request for a target SFI. Always sent with the proprietary talker.
class MsgVeviSlp : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(TargetSfi, "type=string")
    NMEA_FIELD(SetToSleep, "type=int validator=0;1")
public:
    explicit MsgVeviSlp(const QString& id);
};
