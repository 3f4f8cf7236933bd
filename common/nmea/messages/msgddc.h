/*
 * Declares the DDC sentence: preset and palette are each one of D, K, N or O, brightness runs from
 * 0 to 99 in at most two digits, and status is R or C.
 */
#pragma once

#include "nmea/nmeamessage.h"

// Display dimming: preset, brightness, palette; "C" command or "R" report.
class MsgDdc : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(DimmingPreset, "type=string validator=[DKNO]{1,1} validityLimit=-1 fixedLength=1")
    NMEA_FIELD(BrightnessPercentage, "type=int maxFieldLength=2 validityLimit=-1 validator=0;99")
    NMEA_FIELD(ColorPalette, "type=string validator=[DKNO]{1,1} validityLimit=-1 fixedLength=1")
    NMEA_FIELD(Status, "type=string validator=[RC]{1,1} validityLimit=-1 fixedLength=1")
public:
    explicit MsgDdc(const QString& id);
};
