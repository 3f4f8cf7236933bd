#pragma once

#include "nmea/nmeahandler.h"

// Queries and resets of the communication error counters: command 0 is
// answered with the latest network error (ERRORCODE), 1 with the table of
// all network errors (ERRORTABLE), 9 with the table and then a reset of every
// counter. The answers go out through the ERRORCODE and ERRORTABLE handlers.
class HandlerVeviVmpcgter : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVeviVmpcgter(QObject* parent);

    void sendErrorCodeMessage() const;
    void sendErrorTableMessage() const;

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;
};
