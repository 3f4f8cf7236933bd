#pragma once

#include "nmea/nmeahandler.h"

class CU_R210_Setup;
class ESKX40Setup;

// Standby (sleep) commands. One addressed to the junction box (its own SFI in
// the junction box, the paired SFI in the display) sets the operating mode
// of the junction-box setup and sends it to the peer program.
class HandlerVeviSlp : public NmeaHandler
{
    Q_OBJECT
public:
    // The setups are not owned; without them commands are ignored.
    HandlerVeviSlp(QObject* parent, ESKX40Setup* kx40Setup = nullptr, CU_R210_Setup* displaySetup = nullptr);

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;

private:
    ESKX40Setup* m_kx40 = nullptr;
    CU_R210_Setup* m_display = nullptr;
};
