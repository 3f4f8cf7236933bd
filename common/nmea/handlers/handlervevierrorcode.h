#pragma once

#include "nmea/nmeahandler.h"

// One communication error counter; only sent.
class HandlerVeviErrorcode : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVeviErrorcode(QObject* parent);
};
