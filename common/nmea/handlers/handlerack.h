#pragma once

#include "nmea/nmeahandler.h"

// Acknowledgements of legacy alarms: passed on to the alert management with
// their source, never written into an object.
class HandlerAck : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerAck(QObject* parent);
};
