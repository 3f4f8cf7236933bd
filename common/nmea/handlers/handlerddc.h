#pragma once

#include "nmea/nmeahandler.h"

class MsgDdc;
class QTimer;
class RemoteDimmingSetup;

// Display dimming control shared with other displays, bound to the remote
// dimming setup of the local setup, which the creator passes in. Commands of
// other equipment are applied as the setup's operation mode allows and
// always answered with a status report; the unit's own brightness changes go
// out as commands. For 3000 ms after its own command and after every command
// it applied, the handler answers commands without applying them, so that
// two displays do not echo each other's commands.
class HandlerDdc : public NmeaHandler
{
    Q_OBJECT
public:
    HandlerDdc(QObject* parent, RemoteDimmingSetup* dimmingSetup = nullptr);

    // Sends the setup's preset and palette with the given brightness, or the
    // current brightness for -1.
    void sendCommandMessage(int brightness);
    void sendReportMessage(MsgDdc* command);

    bool isHoldingOff() const;

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;
    // End of the hold-off time.
    void holdOffElapsed();

private:
    void currentBrightnessChanged(int brightness);
    void startHoldOff();

    RemoteDimmingSetup* m_setup = nullptr;
    QTimer* m_hold_off = nullptr;
};
