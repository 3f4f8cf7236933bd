#pragma once

#include "nmea/nmeahandler.h"

// Depth with transducer offset and range scale: sent periodically from the
// navigation store.
class HandlerDpt : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerDpt(QObject* parent);
};
