#pragma once

#include "nmea/nmeahandler.h"

// The configuration report; only sent.
class HandlerVeviCfgr : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVeviCfgr(QObject* parent);
};
