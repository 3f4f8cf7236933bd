#pragma once

#include "nmea/nmeahandler.h"

// Water and ground speed: received into the navigation store, each speed only
// while its status is not "V"; sent from the output values.
class HandlerVbw : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerVbw(QObject* parent);
    // For a variant whose type carries its own talker letters.
    HandlerVbw(const QString& mnemonic, bool noTalker, QObject* parent);

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;
};
