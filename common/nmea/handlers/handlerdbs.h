#pragma once

#include "nmea/nmeahandler.h"

// Depth below surface: sent periodically from the navigation store.
class HandlerDbs : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerDbs(QObject* parent);
};
