#pragma once

#include "nmea/nmeahandler.h"

// Water speed and heading: received into the navigation store; sent from the
// output values with the speed also in km/h. Not registered: no part of the
// system creates it.
class HandlerVhw : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVhw(QObject* parent);

public slots:
    void prepareMessageForSending(NmeaMessage* message) override;
};
