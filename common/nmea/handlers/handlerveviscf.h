#pragma once

#include "nmea/nmeahandler.h"

class CU_R210_Setup;
class ESKX40Setup;

// Commands that set the network identity of this program's unit: system
// name, IP address, own and paired SFI and group, on the display setup in
// the display and on the junction-box setup in the junction box. Every value
// is checked by the rules of the setting it goes to before it is applied.
class HandlerVeviScf : public NmeaHandler
{
    Q_OBJECT
public:
    // The setups are not owned; without the own setup commands are ignored.
    HandlerVeviScf(QObject* parent, ESKX40Setup* kx40Setup = nullptr, CU_R210_Setup* displaySetup = nullptr);

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;

private:
    void applyToDisplaySetup(NmeaMessage* message);
    void applyToJunctionBoxSetup(NmeaMessage* message);

    ESKX40Setup* m_kx40 = nullptr;
    CU_R210_Setup* m_display = nullptr;
};
