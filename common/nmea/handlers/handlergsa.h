#pragma once

#include "nmea/nmeahandler.h"

// Satellites in use and dilution of precision: stored per channel and sent
// again as received.
class HandlerGsa : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerGsa(QObject* parent);
};
