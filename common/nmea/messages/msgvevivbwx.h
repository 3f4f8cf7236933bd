/*
 * Declares seven float speeds and five one-character status fields, one after each group, that
 * accept only A or V, may not be null and default to V. The stern entries carry transverse speeds
 * only, and the Qv7 pair adds a longitudinal water speed with its own status.
 */
#pragma once

#include "nmea/nmeamessage.h"

// Dual ground and water speed with an extra water speed of a speed log. Always sent with the proprietary talker.
class MsgVeviVbwx : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(LongitudinalWaterSpeed, "type=float")
    NMEA_FIELD(TransverseWaterSpeed, "type=float")
    NMEA_FIELD(StatusWaterSpeed, "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V")
    NMEA_FIELD(LongitudinalGroundSpeed, "type=float")
    NMEA_FIELD(TransverseGroundSpeed, "type=float")
    NMEA_FIELD(StatusGroundSpeed, "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V")
    NMEA_FIELD(SternTransverseWaterSpeed, "type=float")
    NMEA_FIELD(StatusSternWaterSpeed, "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V")
    NMEA_FIELD(SternTransverseGroundSpeed, "type=float")
    NMEA_FIELD(StatusSternGroundSpeed, "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V")
    NMEA_FIELD(Qv7LongitudinalWaterSpeed, "type=float")
    NMEA_FIELD(Qv7StatusWaterSpeed, "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V")
public:
    // Builds the field objects; the id is not used.
    explicit MsgVeviVbwx(const QString& id);
};
