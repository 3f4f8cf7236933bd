#pragma once

#include "nmea/nmeahandler.h"

// Acknowledgements of pairing requests: an acknowledgement addressed to this
// program ends the running pairing or unpairing sequence.
class HandlerVeviSfiAck : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVeviSfiAck(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;
};
