/*
 * Declares the rate-of-turn message: a float rate and an A or V status.
 */
#pragma once

#include "nmea/nmeamessage.h"

// Rate of turn.
class MsgRot : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(ROT, "type=float")
    NMEA_FIELD(Status, "type=string validator=[AV]{1,1} fixedLength=1")
public:
    explicit MsgRot(const QString& id);
};
