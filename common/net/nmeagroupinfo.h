#pragma once

#include "nmea/port.h"

#include <QString>

// One parsed group of NMEA sentences with where it came from and goes to.
class NmeaGroupInfo
{
public:
    // "Serial_1" .. "Add_Serial_3" for ports 0..6, "Undefined_port_string" otherwise.
    static QString getPortNameFromEnum(Port port);
    // The reverse; a name that is none of the seven gives -1, never a valid port.
    static Port getPortEnumFromName(const QString& name);
};

// Additional serial port n + 4 belongs to serial port n of the display unit.
Port additionalPortToCuPort(Port port);
Port cuPortToAdditionalPort(Port port);
