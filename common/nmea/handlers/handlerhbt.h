#pragma once

#include "nmea/nmeahandler.h"

// The heartbeat of this unit: every 30 ticks of the periodic sender, always
// on the network, with a sequence number that runs 9, 0, 1, ..., 9, 0, ...
class HandlerHbt : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerHbt(QObject* parent);

public slots:
    void prepareMessageForSending(NmeaMessage* message) override;

private:
    int m_sequence = 9;
};
