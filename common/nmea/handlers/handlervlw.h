#pragma once

#include "nmea/nmeahandler.h"

// Distance log, into the navigation store. Not registered: no part of the system creates it.
class HandlerVlw : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVlw(QObject* parent);
};
