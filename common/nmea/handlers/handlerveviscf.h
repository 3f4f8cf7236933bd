#pragma once

#include "nmea/nmeahandler.h"

// Commands that set the network configuration.
class HandlerVeviScf : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVeviScf(QObject* parent);
};
