#pragma once

#include "nmea/nmeahandler.h"

// The combined depth, speed and heading sentence, copied into the runtime
// record of the data root (ESRuntime), which the creator passes as runtime.
class HandlerDat : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerDat(QObject* parent, QObject* runtime = nullptr);
};
