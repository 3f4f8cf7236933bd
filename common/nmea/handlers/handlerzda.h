#pragma once

#include "nmea/nmeahandler.h"

// Time and date: received into the record of its channel and into the date
// and time record of the navigation store; sent with the application clock
// and the last zone received.
class HandlerZda : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerZda(QObject* parent);

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;
    void prepareMessageForSending(NmeaMessage* message) override;
};
