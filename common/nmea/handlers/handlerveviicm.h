/*
 * Declares the handler for operating mode commands.
 */
#pragma once

#include "nmea/nmeahandler.h"

// Operating mode commands.
class HandlerVeviIcm : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVeviIcm(QObject* parent);
};
