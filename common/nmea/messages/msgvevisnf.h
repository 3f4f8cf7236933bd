/*
 * Declares nine fields with fixed character counts, for example a six-character serial number,
 * beam scaling factors of 0 to 9999 in four characters and a system id of 1 or 2 in one.
 */
#pragma once

#include "nmea/nmeamessage.h"

// Identity and calibration of a speed log. Always sent with the proprietary talker.
class MsgVeviSnf : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(SystemId, "type=int validator=1;2 fixedLength=1")
    NMEA_FIELD(SerialNumber, "type=string fixedLength=6")
    NMEA_FIELD(HwVersion, "type=string fixedLength=2")
    NMEA_FIELD(FwVersion, "type=string fixedLength=3")
    NMEA_FIELD(ScalingFactorBeam1, "type=int validator=0;9999 fixedLength=4")
    NMEA_FIELD(ScalingFactorBeam2, "type=int validator=0;9999 fixedLength=4")
    NMEA_FIELD(TemperatureSensorOffset, "type=int validator=0;99 fixedLength=2")
    NMEA_FIELD(ScalingFactorTempSpeedCor, "type=int validator=0;999 fixedLength=3")
    NMEA_FIELD(FrequencyNumber, "type=int validator=0;99 fixedLength=2")
public:
    // Builds the field objects; the id is not used.
    explicit MsgVeviSnf(const QString& id);
};
