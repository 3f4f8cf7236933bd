#pragma once

#include "nmea/nmeamessage.h"

// Announcement that a device has started. Always sent with the proprietary talker.
class MsgVeviDevStart : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(LocalSfi, "type=string")
public:
    explicit MsgVeviDevStart(const QString& id);
};
