#pragma once

#include "nmea/nmeamessage.h"

#include <QList>

// Satellites in view, up to four per sentence.
class MsgGsv : public NmeaMessage
{
    Q_OBJECT
    NMEA_FIELD(GSV_TotalMessages, "type=int validator=1;9 validityLimit=-1")
    NMEA_FIELD(GSV_MessageNumber, "type=int validator=1;9 validityLimit=-1")
    NMEA_FIELD(GSV_TotalSatellites, "type=int validator=1;99 validityLimit=-1")
    NMEA_FIELD(GSV_SatelliteID_1, "type=int validator=1;999 validityLimit=-1")
    NMEA_FIELD(GSV_Elevation_1, "type=int validator=0;90 validityLimit=-1")
    NMEA_FIELD(GSV_Azimuth_1, "type=int validator=0;359 validityLimit=-1")
    NMEA_FIELD(GSV_SNR_1, "type=int validator=0;99 defaultValue=0 validityLimit=-1")
    NMEA_FIELD(GSV_SatelliteID_2, "type=int validator=1;999 validityLimit=-1")
    NMEA_FIELD(GSV_Elevation_2, "type=int validator=0;90 validityLimit=-1")
    NMEA_FIELD(GSV_Azimuth_2, "type=int validator=0;359 validityLimit=-1")
    NMEA_FIELD(GSV_SNR_2, "type=int validator=0;99 defaultValue=0 validityLimit=-1")
    NMEA_FIELD(GSV_SatelliteID_3, "type=int validator=1;999 validityLimit=-1")
    NMEA_FIELD(GSV_Elevation_3, "type=int validator=0;90 validityLimit=-1")
    NMEA_FIELD(GSV_Azimuth_3, "type=int validator=0;359 validityLimit=-1")
    NMEA_FIELD(GSV_SNR_3, "type=int validator=0;99 defaultValue=0 validityLimit=-1")
    NMEA_FIELD(GSV_SatelliteID_4, "type=int validator=1;999 validityLimit=-1")
    NMEA_FIELD(GSV_Elevation_4, "type=int validator=0;90 validityLimit=-1")
    NMEA_FIELD(GSV_Azimuth_4, "type=int validator=0;359 validityLimit=-1")
    NMEA_FIELD(GSV_SNR_4, "type=int validator=0;99 defaultValue=0 validityLimit=-1")
    NMEA_FIELD(GSV_SignalID, "type=int validator=0;8 validityLimit=-1")
public:
    explicit MsgGsv(const QString& id);

    // Satellite blocks in the received body: (parts - 4) / 4.
    int messageSatelliteCount() const;
    // Marks the identifiers of absent blocks invalid and gives, for every
    // block with a valid identifier: identifier, elevation, azimuth, SNR and
    // signal identifier.
    QList<int> getIntList();
};
