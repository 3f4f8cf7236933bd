#pragma once

#include <QMetaType>

// The NMEA ports. Additional serial port n + 4 belongs to serial port n.
enum Port : int {
    Serial_1 = 0,
    Serial_2 = 1,
    Serial_3 = 2,
    UDP = 3,
    Add_Serial_1 = 4,
    Add_Serial_2 = 5,
    Add_Serial_3 = 6
};

Q_DECLARE_METATYPE(Port)
