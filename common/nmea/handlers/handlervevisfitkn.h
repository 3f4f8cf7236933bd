#pragma once

#include "nmea/nmeahandler.h"

// Reports of an SFI taken by another device.
class HandlerVeviSfiTkn : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVeviSfiTkn(QObject* parent);
};
