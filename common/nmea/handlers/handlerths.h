#pragma once

#include "nmea/nmeahandler.h"

// True heading and its mode: only an autonomous heading is taken. The
// registry binds it to the runtime record.
class HandlerThs : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerThs(QObject* parent);

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;
};
