#pragma once

#include "nmea/nmeahandler.h"

// Alert commands: passed on to the alert management with their source, never
// written into an object.
class HandlerAcn : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerAcn(QObject* parent);
};
