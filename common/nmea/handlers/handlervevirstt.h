#pragma once

#include "nmea/nmeahandler.h"

// Trip reset of a speed log: sets the trip to 0.
// Not registered: no part of the system creates it.
class HandlerVeviRstt : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVeviRstt(QObject* parent);

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;
};
