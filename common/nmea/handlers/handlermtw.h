#pragma once

#include "nmea/nmeahandler.h"

// Water temperature: a received one is only logged; sent from the output values.
class HandlerMtw : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerMtw(QObject* parent);

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;
};
