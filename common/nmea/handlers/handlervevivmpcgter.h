#pragma once

#include "nmea/nmeahandler.h"

// Queries and resets of the communication error counters.
class HandlerVeviVmpcgter : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVeviVmpcgter(QObject* parent);
};
