#pragma once

#include "nmea/nmeahandler.h"

// Speed-log parameters; nothing of them applies to the echo sounder.
class HandlerVeviPara : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVeviPara(QObject* parent);
};
