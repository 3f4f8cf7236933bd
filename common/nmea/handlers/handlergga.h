#pragma once

#include "nmea/nmeahandler.h"

// GNSS fix data: a fix of usable quality goes into the navigation store and
// is sent again as received.
class HandlerGga : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerGga(QObject* parent);

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;
};
