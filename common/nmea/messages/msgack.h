/*
 * Declares the ACK sentence, whose only field is an integer alarm number.
 */
#pragma once

#include "nmea/nmeamessage.h"

// Alarm acknowledgement.
class MsgAck : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(UniqueAlarmNumber, "type=int")
public:
    explicit MsgAck(const QString& id);
};
