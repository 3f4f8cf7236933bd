#pragma once

#include "nmea/nmeahandler.h"

// Cyclic alert lists of other equipment: passed on, never written into an object.
class HandlerAlc : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerAlc(QObject* parent);
};
