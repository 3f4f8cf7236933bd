#pragma once

#include "nmea/nmeahandler.h"

// Depth below keel: sent periodically from the navigation store.
class HandlerDbk : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerDbk(QObject* parent);

public slots:
    // Another sounder's depth, or our own echoed back, must never pass for
    // ours: a received DBK changes nothing.
    void handleReceivedMessage(NmeaMessage* message) override;
};
