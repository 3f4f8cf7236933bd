#pragma once

#include "nmea/nmeahandler.h"

// The system reset request and its answers, on the network.
class HandlerSrp : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerSrp(QObject* parent);
};
