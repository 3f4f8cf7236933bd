/*
 * Declares the heartbeat message: a repeat interval, an A or V status and a single-digit sentence
 * identifier.
 */
#pragma once

#include "nmea/nmeamessage.h"

// Heartbeat.
class MsgHbt : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(RepeatInterval, "type=int")
    NMEA_FIELD(Status, "type=string validator=[AV]{1,1} fixedLength=1")
    NMEA_FIELD(SentenceIdentifier, "type=int fixedLength=1 validator=0;9")
public:
    explicit MsgHbt(const QString& id);
};
