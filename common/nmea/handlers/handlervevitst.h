#pragma once

#include "nmea/nmeahandler.h"

class ESDiagnosticsSetup;

// The speed-log sentence TST: keeps its setup and does nothing on receipt
// or sending. Not registered: no part of the system creates it.
class HandlerVeviTst : public NmeaHandler
{
    Q_OBJECT
public:
    HandlerVeviTst(ESDiagnosticsSetup* setup, QObject* parent);

    ESDiagnosticsSetup* getSetup() const { return m_setup; }

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;
    void prepareMessageForSending(NmeaMessage* message) override;

private:
    ESDiagnosticsSetup* m_setup;
};
