#pragma once

#include "settingsfield.h"
#include "setupserializableclass.h"

// Traffic logging per port (0 ON, 1 off); one object for the received and
// one for the sent traffic.
class CommsPortLoggingSetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(int, Nmea1, "type=enum name=Nmea1 nameToDisplay=NMEA_1_Logging enumList=ON;off")
    ES_FIELD(int, Nmea2, "type=enum name=Nmea2 nameToDisplay=NMEA_2_Logging enumList=ON;off")
    ES_FIELD(int, Nmea3, "type=enum name=Nmea3 nameToDisplay=NMEA_3_Logging enumList=ON;off")
    ES_FIELD(int, NmeaUdp, "type=enum name=NmeaUdp nameToDisplay=NMEA_UDP_Logging enumList=ON;off")
public:
    CommsPortLoggingSetup(QObject* parent, const QString& name);
    // Required by the value meta-type registration; never yields an object.
    CommsPortLoggingSetup();
    CommsPortLoggingSetup(const CommsPortLoggingSetup& other);
};
