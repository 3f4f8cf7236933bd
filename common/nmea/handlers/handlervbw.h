#pragma once

#include "nmea/nmeahandler.h"

// Water and ground speed: received into the navigation store; sent from the
// output values.
class HandlerVbw : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVbw(QObject* parent);
};
