#pragma once

#include "nmea/nmeahandler.h"

// Transducer measurements: a draft measurement sets the draft of the transducers.
class HandlerXdr : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerXdr(QObject* parent);
};
