#pragma once

#include "nmea/nmeahandler.h"

// Depth below transducer: sent periodically from the navigation store.
class HandlerDbt : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerDbt(QObject* parent);
};
