#pragma once

#include "nmea/nmeahandler.h"

// Equipment property commands and their status reports.
class HandlerEpv : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerEpv(QObject* parent);
};
