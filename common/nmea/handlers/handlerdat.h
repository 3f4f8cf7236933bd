#pragma once

#include "nmea/nmeahandler.h"

// The combined depth, speed and heading sentence, bound to the runtime record
// of the data root (ESRuntime), which the creator passes as runtime.
class HandlerDat : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerDat(QObject* parent, QObject* runtime = nullptr);

public slots:
    // The runtime record carries our transducer's depths: a DAT from a port
    // or from any paired unit must never pass for them, nor set the heading
    // and rate of turn that their own sentences give. A received DAT changes
    // nothing.
    void handleReceivedMessage(NmeaMessage* message) override;
};
