#pragma once

#include "nmea/nmeahandler.h"

// Depth below surface: sent periodically from the navigation store.
class HandlerDbs : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerDbs(QObject* parent);

public slots:
    // Another sounder's depth, or our own echoed back, must never pass for
    // ours: a received DBS changes nothing.
    void handleReceivedMessage(NmeaMessage* message) override;
};
