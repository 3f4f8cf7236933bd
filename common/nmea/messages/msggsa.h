#pragma once

#include "nmea/nmeamessage.h"

// GNSS mode, active satellites and dilutions of precision.
class MsgGsa : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(GSA_Mode, "type=string validator=[AM]{1,1} fixedLength=1")
    NMEA_FIELD(GSA_ModeNumber, "type=int validator=1;3")
    NMEA_FIELD(GSA_SatelliteID_1, "type=int validator=1;999")
    NMEA_FIELD(GSA_SatelliteID_2, "type=int validator=1;999")
    NMEA_FIELD(GSA_SatelliteID_3, "type=int validator=1;999")
    NMEA_FIELD(GSA_SatelliteID_4, "type=int validator=1;999")
    NMEA_FIELD(GSA_SatelliteID_5, "type=int validator=1;999")
    NMEA_FIELD(GSA_SatelliteID_6, "type=int validator=1;999")
    NMEA_FIELD(GSA_SatelliteID_7, "type=int validator=1;999")
    NMEA_FIELD(GSA_SatelliteID_8, "type=int validator=1;999")
    NMEA_FIELD(GSA_SatelliteID_9, "type=int validator=1;999")
    NMEA_FIELD(GSA_SatelliteID_10, "type=int validator=1;999")
    NMEA_FIELD(GSA_SatelliteID_11, "type=int validator=1;999")
    NMEA_FIELD(GSA_SatelliteID_12, "type=int validator=1;999")
    NMEA_FIELD(GSA_PDOP, "type=float")
    NMEA_FIELD(GSA_HDOP, "type=float")
    NMEA_FIELD(GSA_VDOP, "type=float")
    // From NMEA 4.10 on: the GNSS the satellites belong to (hexadecimal).
    NMEA_FIELD(GSA_SystemID, "type=string validator=[0-9A-F]{1,1} fixedLength=1")
public:
    explicit MsgGsa(const QString& id);

    // Without a system ID the fields give the layout before NMEA 4.10.
    QString serializeParameters() const override;
};
