#pragma once

#include "nmea/nmeahandler.h"

// Geographic position: stored in the navigation store and sent again as received.
class HandlerGll : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerGll(QObject* parent);
};
