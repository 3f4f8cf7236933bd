#pragma once

#include "nmea/nmeahandler.h"

// Time and date: received into the date and time record of the navigation store.
class HandlerZda : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerZda(QObject* parent);
};
