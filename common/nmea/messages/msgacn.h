/*
 * Declares the ACN sentence. The command must be one of A, Q, O or S, and the status must be
 * exactly C; both are single characters that may not be null. The identifier and instance allow
 * seven and six digits.
 */
#pragma once

#include "nmea/nmeamessage.h"

// Alert command: "A" acknowledge, "Q" request, "O" responsibility transfer, "S" silence.
class MsgAcn : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(Time, "type=string")
    NMEA_FIELD(ManufacturerMnemonicCode, "type=string")
    NMEA_FIELD(AlertIdentifier, "type=int maxFieldLength=7 validator=0;9999999")
    NMEA_FIELD(AlertInstance, "type=int maxFieldLength=6 validator=0;999999")
    NMEA_FIELD(AlertCommand, "type=string canBeNullField=false fixedLength=1 validator=[AQOS]{1,1}")
    NMEA_FIELD(SentenceStatus, "type=string canBeNullField=false fixedLength=1 validator=[C]{1,1}")
public:
    explicit MsgAcn(const QString& id);
};
