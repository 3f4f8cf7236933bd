#pragma once

#include "nmea/nmeamessage.h"

// Restart coordination: "C" request, "R" answer. Always sent with the proprietary talker.
class MsgVeviReboot : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(SourceSfi, "type=string")
    NMEA_FIELD(Description, "type=string")
public:
    explicit MsgVeviReboot(const QString& id);
};
