#pragma once

#include "nmea/nmeahandler.h"

// Water current layer, into the navigation store. Not registered: no part of the system creates it.
class HandlerCur : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerCur(QObject* parent);
};
