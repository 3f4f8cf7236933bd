/*
 * Declares the time as a float with six digits before the point, then day, month, a four-digit
 * year and a local offset of -13 to 13 hours and 0 to 59 minutes.
 */
#pragma once

#include "nmea/nmeamessage.h"

// UTC time, date and local time zone.
class MsgZda : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(Utc, "type=float fixedDigitsBeforePoint=6")
    NMEA_FIELD(Day, "type=int fixedLength=2 validator=1;31")
    NMEA_FIELD(Month, "type=int fixedLength=2 validator=1;12")
    NMEA_FIELD(Year, "type=int fixedLength=4")
    NMEA_FIELD(LocalHoursOffset, "type=int validator=-13;13")
    NMEA_FIELD(LocalMinutesOffset, "type=int validator=0;59")
public:
    explicit MsgZda(const QString& id);
};
