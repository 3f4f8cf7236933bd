#pragma once

#include "nmea/nmeahandler.h"

class ESKX40Setup;

// Operating mode commands: command 98 of message version 0 returns the
// junction box from standby to normal operation and tells the peer program.
class HandlerVeviIcm : public NmeaHandler
{
    Q_OBJECT
public:
    // The setup is not owned; without it commands are ignored.
    HandlerVeviIcm(QObject* parent, ESKX40Setup* kx40Setup = nullptr);

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;

private:
    ESKX40Setup* m_kx40 = nullptr;
};
