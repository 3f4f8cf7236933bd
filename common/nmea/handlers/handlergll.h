#pragma once

#include "nmea/nmeahandler.h"

// Geographic position: an autonomous or differential position goes into the
// navigation store and is sent again as received.
class HandlerGll : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerGll(QObject* parent);

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;
};
