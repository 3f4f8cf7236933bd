/*
 * Declares the ARC sentence: release time as text, manufacturer code, range-checked alert
 * identifier and instance, and the refused command as unchecked text.
 */
#pragma once

#include "nmea/nmeamessage.h"

// Refused alert command.
class MsgArc : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(ReleaseTimeOfARC, "type=string")
    NMEA_FIELD(ManufacturerMnemonicCode, "type=string")
    NMEA_FIELD(AlertIdentifier, "type=int maxFieldLength=7 validator=0;9999999")
    NMEA_FIELD(AlertInstance, "type=int maxFieldLength=6 validator=0;999999")
    NMEA_FIELD(RefusedAlertCommand, "type=string")
public:
    explicit MsgArc(const QString& id);
};
