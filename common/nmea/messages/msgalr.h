/*
 * Declares the ALR sentence: time of last change, integer alarm number, a condition and an
 * acknowledge state that are each a single A or V, and text.
 */
#pragma once

#include "nmea/nmeamessage.h"

// Alarm state.
class MsgAlr : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(TimeOfLastChange, "type=float fixedDigitsBeforePoint=6")
    NMEA_FIELD(UniqueAlarmNumber, "type=int")
    NMEA_FIELD(AlarmCondition, "type=string fixedLength=1 validator=[AV]{1,1}")
    NMEA_FIELD(AlarmAcknowledgeState, "type=string fixedLength=1 validator=[AV]{1,1}")
    NMEA_FIELD(AlarmText, "type=string")
public:
    explicit MsgAlr(const QString& id);
};
