#pragma once

#include "nmea/nmeafield.h"

#include <QObject>

// The values of the proprietary speed-log data sentence. Only speed-log
// products create it; in the echo sounder the navigation store keeps none.
class VeviDatData : public QObject
{
    Q_OBJECT
    NMEA_FIELD(FwdSpeed, "type=float")
    NMEA_FIELD(FwdSignalQuality, "type=int validator=1;8")
    NMEA_FIELD(AftSpeed, "type=float")
    NMEA_FIELD(AftSignalQuality, "type=int validator=1;8")
    NMEA_FIELD(Temperature, "type=float")
    NMEA_FIELD(TiltDegX, "type=float")
    NMEA_FIELD(TiltDegY, "type=float")
    NMEA_FIELD(TiltDegZ, "type=float")
public:
    explicit VeviDatData(QObject* parent = nullptr);

    // Nothing is derived from the received values; readers are told to look again.
    void updateCalculatedValues();

signals:
    void updateAvailable();
};
