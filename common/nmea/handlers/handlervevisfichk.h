#pragma once

#include "nmea/nmeahandler.h"

// SFI check requests: accepted, and left unanswered.
class HandlerVeviSfiChk : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVeviSfiChk(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;
};
