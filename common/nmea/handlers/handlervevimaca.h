#pragma once

#include "nmea/nmeahandler.h"

// Commands that set the MAC address.
class HandlerVeviMaca : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVeviMaca(QObject* parent);
};
