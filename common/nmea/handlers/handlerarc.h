#pragma once

#include "nmea/nmeahandler.h"

// Alert command refusals: passed on, never written into an object.
class HandlerArc : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerArc(QObject* parent);
};
