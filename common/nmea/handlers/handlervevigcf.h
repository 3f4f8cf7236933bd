#pragma once

#include "nmea/nmeahandler.h"

// Requests for the configuration report.
class HandlerVeviGcf : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVeviGcf(QObject* parent);
};
