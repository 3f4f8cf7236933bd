/*
 * Declares one ALC sentence of a multi-sentence list: counters that place it in the list, then one
 * alert entry with a range-checked identifier, instance and revision counter (1 to 99).
 */
#pragma once

#include "nmea/nmeamessage.h"

// Cyclic alert list: the header and one alert entry.
class MsgAlc : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(TotalNumberOfAlcSentences, "type=int")
    NMEA_FIELD(SentenceNumber, "type=int")
    NMEA_FIELD(SequentialMessageIdentifier, "type=int")
    NMEA_FIELD(NumberOfAlertEntries, "type=int")
    NMEA_FIELD(ManufacturerMnemonicCode, "type=string")
    NMEA_FIELD(AlertIdentifier, "type=int maxFieldLength=7 validator=0;9999999")
    NMEA_FIELD(AlertInstance, "type=int maxFieldLength=6 validator=0;999999")
    NMEA_FIELD(RevisionCounter, "type=int validator=1;99")
public:
    explicit MsgAlc(const QString& id);
};
