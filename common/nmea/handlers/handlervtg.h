#pragma once

#include "nmea/nmeahandler.h"

// Course and speed over ground: an autonomous, differential or precise
// sentence goes into the navigation store and is sent again as received.
class HandlerVtg : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVtg(QObject* parent);

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;
};
