#pragma once

#include "nmea/nmeahandler.h"

// Alert reports of other equipment: passed on, never written into an object.
class HandlerAlf : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerAlf(QObject* parent);
};
