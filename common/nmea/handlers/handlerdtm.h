#pragma once

#include "nmea/nmeahandler.h"

// Datum reference: stored in the record of its channel (nothing of it in the
// navigation store) and sent again as received.
class HandlerDtm : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerDtm(QObject* parent);

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;
};
