#pragma once

#include "nmea/nmeahandler.h"

// Depth below transducer: sent periodically from the navigation store.
class HandlerDbt : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerDbt(QObject* parent);

public slots:
    // Another sounder's depth, or our own echoed back, must never pass for
    // ours: a received DBT changes nothing.
    void handleReceivedMessage(NmeaMessage* message) override;
};
