#pragma once

#include "nmea/nmeahandler.h"

// Restart commands and their answers.
class HandlerVeviReboot : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVeviReboot(QObject* parent);
};
