#pragma once

#include "nmea/nmeahandler.h"

class RemoteDimmingSetup;

// Display dimming control shared with other displays, bound to the remote
// dimming setup of the local setup, which the creator passes in.
class HandlerDdc : public NmeaHandler
{
    Q_OBJECT
public:
    HandlerDdc(QObject* parent, RemoteDimmingSetup* dimmingSetup = nullptr);
};
