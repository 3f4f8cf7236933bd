#pragma once

#include "nmea/nmeahandler.h"

// Depth below keel: sent periodically from the navigation store.
class HandlerDbk : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerDbk(QObject* parent);
};
