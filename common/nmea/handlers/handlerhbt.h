#pragma once

#include "nmea/nmeahandler.h"

// The heartbeat of this unit.
class HandlerHbt : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerHbt(QObject* parent);
};
