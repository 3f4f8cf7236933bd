#pragma once

#include "nmea/nmeahandler.h"

// Total reset of a speed log: sets the total to 0.
// Not registered: no part of the system creates it.
class HandlerVeviRsto : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVeviRsto(QObject* parent);

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;
};
