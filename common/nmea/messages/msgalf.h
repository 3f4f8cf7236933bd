/*
 * Declares the ALF sentence: sentence counters and the time of last change come first. Then come
 * single-character category (A, B or C), priority (E, A, W or C) and state (A, S, N, O, U or V).
 * It ends with the alert's identifier and instance, a revision counter from 1 to 99, an escalation
 * counter from 0 to 9 and free text.
 */
#pragma once

#include "nmea/nmeamessage.h"

// Alert.
class MsgAlf : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(TotalNumberOfAlfSentences, "type=int")
    NMEA_FIELD(SentenceNumber, "type=int")
    NMEA_FIELD(SequentialMessageIdentifier, "type=int")
    NMEA_FIELD(TimeOfLastChange, "type=float fixedDigitsBeforePoint=6")
    NMEA_FIELD(AlertCategory, "type=string fixedLength=1 validator=[ABC]{1,1}")
    NMEA_FIELD(AlertPriority, "type=string fixedLength=1 validator=[EAWC]{1,1}")
    NMEA_FIELD(AlertState, "type=string fixedLength=1 validator=[ASNOUV]{1,1}")
    NMEA_FIELD(ManufacturerMnemonicCode, "type=string")
    NMEA_FIELD(AlertIdentifier, "type=int maxFieldLength=7 validator=0;9999999")
    NMEA_FIELD(AlertInstance, "type=int maxFieldLength=6 validator=0;999999")
    NMEA_FIELD(RevisionCounter, "type=int validator=1;99")
    NMEA_FIELD(EscalationCounter, "type=int validator=0;9")
    NMEA_FIELD(AlertText, "type=string")
public:
    explicit MsgAlf(const QString& id);
};
