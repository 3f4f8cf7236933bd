#pragma once

#include "nmea/nmeahandler.h"

// Legacy alarm states of other equipment: passed on, never written into an object.
class HandlerAlr : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerAlr(QObject* parent);
};
