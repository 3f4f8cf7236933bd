#pragma once

#include "nmea/nmeahandler.h"

// True heading and its mode: the registry binds it to the runtime record.
class HandlerThs : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerThs(QObject* parent);
};
