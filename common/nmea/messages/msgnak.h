/*
 * Declares the NAK message: a talker and an affected formatter that may not be null, an
 * identifier, a reason code up to 9999999, and text.
 */
#pragma once

#include "nmea/nmeamessage.h"

// Negative acknowledgement.
class MsgNak : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(TalkerIdentifier, "type=string canBeNullField=false")
    NMEA_FIELD(AffectedSentenceFormatter, "type=string canBeNullField=false")
    NMEA_FIELD(UniqueIdentifier, "type=string")
    NMEA_FIELD(ReasonCode, "type=int validator=0;9999999")
    NMEA_FIELD(DescriptiveText, "type=string")
public:
    explicit MsgNak(const QString& id);
};
