#pragma once

#include "nmea/nmeahandler.h"

// Course and speed over ground: stored in the navigation store and sent again
// as received.
class HandlerVtg : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVtg(QObject* parent);
};
