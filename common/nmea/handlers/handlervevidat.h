#pragma once

#include "nmea/nmeahandler.h"

// The speed log's data sentence: taken only by the sibling products that keep
// its store, which this system never does. Not registered: no part of the
// system creates it.
class HandlerVeviDat : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVeviDat(QObject* parent);

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;
};
