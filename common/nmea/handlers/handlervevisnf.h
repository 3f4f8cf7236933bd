#pragma once

#include "nmea/nmeahandler.h"

class ESOptionsSetup;

// The speed-log sentence SNF: keeps its setup and does nothing on receipt
// or sending. Not registered: no part of the system creates it.
class HandlerVeviSnf : public NmeaHandler
{
    Q_OBJECT
public:
    HandlerVeviSnf(ESOptionsSetup* setup, QObject* parent);

    ESOptionsSetup* getSetup() const { return m_setup; }

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;
    void prepareMessageForSending(NmeaMessage* message) override;

private:
    ESOptionsSetup* m_setup;
};
