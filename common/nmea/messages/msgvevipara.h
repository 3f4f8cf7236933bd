#pragma once

#include "nmea/nmeamessage.h"

// System-type parameter. Always sent with the proprietary talker.
class MsgVeviPara : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(SystemType, "type=string canBeNullField=false")
public:
    explicit MsgVeviPara(const QString& id);
};
