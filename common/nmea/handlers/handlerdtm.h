#pragma once

#include "nmea/nmeahandler.h"

// Datum reference: stored per channel and sent again as received.
class HandlerDtm : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerDtm(QObject* parent);
};
