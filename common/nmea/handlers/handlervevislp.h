/*
 * Declares the NmeaHandler for the proprietary SLP standby command.
 */
#pragma once

#include "nmea/nmeahandler.h"

// Standby (sleep) commands.
class HandlerVeviSlp : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVeviSlp(QObject* parent);
};
