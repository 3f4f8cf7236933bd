#pragma once

#include "nmea/nmeahandler.h"

// Rate of turn: received into the navigation store unless flagged invalid;
// sent from the output values.
class HandlerRot : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerRot(QObject* parent);

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;
};
