#pragma once

#include "nmea/nmeahandler.h"

// The speed log's extended water and ground speeds: valid only when no block
// is flagged "V". Not registered: no part of the system creates it.
class HandlerVeviVbwx : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVeviVbwx(QObject* parent);

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;
};
