#pragma once

#include "nmea/nmeahandler.h"

// True heading: received into the navigation store; sent from the output values.
class HandlerHdt : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerHdt(QObject* parent);

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;
};
