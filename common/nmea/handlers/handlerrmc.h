#pragma once

#include "nmea/nmeahandler.h"

// Recommended minimum navigation data: stored (also per channel) and sent
// again as received when asked.
class HandlerRmc : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerRmc(QObject* parent);
};
