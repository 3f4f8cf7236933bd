#pragma once

#include "nmea/nmeahandler.h"

// Satellites in use and dilution of precision: stored in the record of its
// channel and, the three dilutions, in the navigation store; sent again as
// received.
class HandlerGsa : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerGsa(QObject* parent);

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;
};
