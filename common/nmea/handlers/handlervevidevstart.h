#pragma once

#include "nmea/nmeahandler.h"

// The start-up announcement of a device.
class HandlerVeviDevStart : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVeviDevStart(QObject* parent);
};
