#pragma once

#include "nmea/nmeahandler.h"

// Recommended minimum navigation data: a usable sentence goes into the record
// of its channel and into the navigation store, with the integrity its
// navigational status gives, and is sent again as received when asked.
class HandlerRmc : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerRmc(QObject* parent);

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;
};
