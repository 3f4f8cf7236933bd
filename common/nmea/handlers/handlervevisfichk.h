#pragma once

#include "nmea/nmeahandler.h"

// SFI check requests.
class HandlerVeviSfiChk : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVeviSfiChk(QObject* parent);
};
