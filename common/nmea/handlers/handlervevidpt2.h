#pragma once

#include "nmea/nmeahandler.h"

// The proprietary depth sentence DPT2: bound to the proprietary depth store,
// a received one changes nothing. Not registered: no part of the system
// creates it.
class HandlerVeviDpt2 : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVeviDpt2(QObject* parent);

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;
};
