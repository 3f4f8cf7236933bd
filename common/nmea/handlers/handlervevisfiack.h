#pragma once

#include "nmea/nmeahandler.h"

// Acknowledgements of pairing and SFI administration sentences.
class HandlerVeviSfiAck : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVeviSfiAck(QObject* parent);
};
