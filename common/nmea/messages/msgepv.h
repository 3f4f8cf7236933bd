/*
 * Declares the EPV sentence: a non-null status C or R, equipment type and identifier as text, a
 * property number from 0 to 9999999, and the value as text.
 */
#pragma once

#include "nmea/nmeamessage.h"

// Equipment property value: command "C" or report "R".
class MsgEpv : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(SentenceStatus, "type=string canBeNullField=false fixedLength=1 validator=[CR]{1,1}")
    NMEA_FIELD(EquipmentType, "type=string")
    NMEA_FIELD(UniqueIdentifier, "type=string")
    NMEA_FIELD(PropertyIdentifier, "type=int validator=0;9999999")
    NMEA_FIELD(ValueOfProperty, "type=string")
public:
    explicit MsgEpv(const QString& id);
};
