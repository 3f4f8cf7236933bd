#pragma once

#include "nmea/nmeahandler.h"

// The table of communication error counters; only sent.
class HandlerVeviErrortable : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVeviErrortable(QObject* parent);
};
