#pragma once

#include "nmea/nmeahandler.h"

// Rate of turn: received into the navigation store; sent from the output values.
class HandlerRot : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerRot(QObject* parent);
};
