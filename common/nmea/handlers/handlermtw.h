#pragma once

#include "nmea/nmeahandler.h"

// Water temperature: sent from the output values.
class HandlerMtw : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerMtw(QObject* parent);
};
