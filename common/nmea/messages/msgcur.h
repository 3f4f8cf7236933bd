/*
 * Declares the CUR sentence: validity A or V (default V), data set 0 to 9 and layer 0 to 99.
 * Depths, direction, speed and heading are floats. The single-character references have defaults:
 * direction and heading take T or R (default T), and speed takes B, W or P (default B).
 */
#pragma once

#include "nmea/nmeamessage.h"

// Water current layer.
class MsgCur : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(Validity, "type=string validator=[AV]{1,1} fixedLength=1 defaultValue=V")
    NMEA_FIELD(DataSetNR, "type=int maxFieldLength=1 validityLimit=-1 validator=0;9")
    NMEA_FIELD(LayerNR, "type=int maxFieldLength=2 validityLimit=-1 validator=0;99")
    NMEA_FIELD(CurrentDptM, "type=float")
    NMEA_FIELD(CurrentDirectionD, "type=float")
    NMEA_FIELD(DirectionRef, "type=string validator=[TR]{1,1} fixedLength=1 defaultValue=T")
    NMEA_FIELD(CurrentSpeedKnots, "type=float")
    NMEA_FIELD(RefLayerDptM, "type=float")
    NMEA_FIELD(Heading, "type=float")
    NMEA_FIELD(HeadingRef, "type=string validator=[TR]{1,1} fixedLength=1 defaultValue=T")
    NMEA_FIELD(SpeedRef, "type=string validator=[BWP]{1,1} fixedLength=1 defaultValue=B")
public:
    explicit MsgCur(const QString& id);
};
