#pragma once

#include "nmea/nmeamessage.h"

// Error query: 0 latest error, 1 error table, 9 table and reset. Always sent with the proprietary talker.
class MsgVeviVmpcgter : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(Command, "type=int")
public:
    explicit MsgVeviVmpcgter(const QString& id);
};
