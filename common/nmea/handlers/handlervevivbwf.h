#pragma once

#include "nmea/nmeahandler.h"

// The speed log's water and ground speeds: valid while the water speed is
// not flagged "V"; an invalid water speed also lapses the stored one. Not
// registered: no part of the system creates it.
class HandlerVeviVbwf : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVeviVbwf(QObject* parent);

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;
};
