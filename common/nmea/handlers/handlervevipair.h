#pragma once

#include "nmea/nmeahandler.h"

// Pairing of a display with this junction box.
class HandlerVeviPair : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVeviPair(QObject* parent);
};
