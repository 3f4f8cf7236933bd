#pragma once

#include "nmea/nmeahandler.h"

// GNSS fix data: stored in the navigation store and sent again as received.
class HandlerGga : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerGga(QObject* parent);
};
