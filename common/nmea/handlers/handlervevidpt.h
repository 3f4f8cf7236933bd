#pragma once

#include "nmea/nmeamultiobjecthandler.h"

// The proprietary depth sentence: one sentence per proprietary depth record.
// Only sent; a received one changes nothing.
class HandlerVeviDpt : public NmeaMultiObjectHandler
{
    Q_OBJECT
public:
    explicit HandlerVeviDpt(QObject* parent);

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;
};
