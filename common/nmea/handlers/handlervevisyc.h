#pragma once

#include "nmea/nmeahandler.h"

// The proprietary synchronisation command.
class HandlerVeviSyc : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVeviSyc(QObject* parent);
};
