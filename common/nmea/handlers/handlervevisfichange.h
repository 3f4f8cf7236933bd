#pragma once

#include "nmea/nmeahandler.h"

// A device on the network changing its SFI.
class HandlerVeviSfiChange : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVeviSfiChange(QObject* parent);
};
