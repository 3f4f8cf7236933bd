#pragma once

#include "settingsfield.h"
#include "setupserializableclass.h"

// Logging of input errors per port and per datagram kind (0 ON, 1 off).
class CommsErrorLoggingSetup : public SetupSerializableClass
{
    Q_OBJECT
    ES_FIELD(int, Nmea1, "type=enum name=Nmea1 nameToDisplay=NMEA_1_Input_Error enumList=ON;off")
    ES_FIELD(int, Nmea2, "type=enum name=Nmea2 nameToDisplay=NMEA_2_Input_Error enumList=ON;off")
    ES_FIELD(int, Nmea3, "type=enum name=Nmea3 nameToDisplay=NMEA_3_Input_Error enumList=ON;off")
    ES_FIELD(int, NmeaUdp, "type=enum name=NmeaUdp nameToDisplay=NMEA_UDP_Input_Error enumList=ON;off")
    ES_FIELD(int, UdpNmeaDatagram, "type=enum name=UdpNmeaDatagram nameToDisplay=UDP_NMEA_Datagram_Input_Error enumList=ON;off")
    ES_FIELD(int, UdpBinaryDatagram, "type=enum name=UdpBinaryDatagram nameToDisplay=UDP_Binary_Datagram_Input_Error enumList=ON;off")
public:
    CommsErrorLoggingSetup(QObject* parent, const QString& name);
    // Required by the value meta-type registration; never yields an object.
    CommsErrorLoggingSetup();
    CommsErrorLoggingSetup(const CommsErrorLoggingSetup& other);
};
