#pragma once

#include "nmea/nmeahandler.h"

// Trip and total distance of a speed log, announced by the navigation store.
// Not registered: no part of the system creates it.
class HandlerVeviStl : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVeviStl(QObject* parent);

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;
};
