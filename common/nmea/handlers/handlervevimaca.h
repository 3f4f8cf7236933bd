#pragma once

#include "nmea/nmeahandler.h"

class CU_R210_Setup;
class ESKX40Setup;

// Commands that set the MAC address of this program's unit: on the display
// setup in the display, on the junction-box setup in the junction box. Only
// an address in the exact form of the interface file is applied.
class HandlerVeviMaca : public NmeaHandler
{
    Q_OBJECT
public:
    // The setups are not owned; without the own setup commands are ignored.
    HandlerVeviMaca(QObject* parent, ESKX40Setup* kx40Setup = nullptr, CU_R210_Setup* displaySetup = nullptr);

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;

private:
    ESKX40Setup* m_kx40 = nullptr;
    CU_R210_Setup* m_display = nullptr;
};
