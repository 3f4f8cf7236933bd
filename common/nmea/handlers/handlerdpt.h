#pragma once

#include "nmea/nmeahandler.h"

// Depth with transducer offset and range scale: sent periodically from the
// navigation store. Received, only the depth of an integrated speed log
// (talker "II") is taken, as the log depth.
class HandlerDpt : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerDpt(QObject* parent);

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;
};
