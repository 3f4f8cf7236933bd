#pragma once

#include "nmea/nmeamessage.h"

// Command to the echo sounder (98 leaves standby). Always sent with the proprietary talker.
class MsgVeviIcm : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(MessageVersion, "type=int")
    NMEA_FIELD(CommandId, "type=int")
    NMEA_FIELD(Parameters, "type=string")
public:
    explicit MsgVeviIcm(const QString& id);
};
