#pragma once

#include "nmea/nmeahandler.h"

// The speed log's water temperature: announced and written into the
// navigation store. Not registered: no part of the system creates it.
class HandlerVeviMtwf : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVeviMtwf(QObject* parent);

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;
};
