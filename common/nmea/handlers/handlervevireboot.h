#pragma once

#include "nmea/nmeahandler.h"

#include <QStringList>

class CU_R210_Setup;
class ESKX40Setup;
class QTimer;

// Restart of the whole system, agreed between the junction box and the
// displays. A display answers a restart request ("C") of its junction box
// with "R". The junction box, asked by one of its displays, asks all its
// connected displays and restarts the unit once every one has answered;
// its request is repeated every second, ten times at most. A display that
// has not answered a second after the last repeat is taken to be gone: the
// unit restarts all the same, and the repeat timer stops. When the restart
// command cannot be run, the agreement ends, is reported, and a later
// request starts a new one. A request over the network counts only when it
// comes from the SFI written inside it.
class HandlerVeviReboot : public NmeaHandler
{
    Q_OBJECT
public:
    // The setups are not owned; without them nothing is sent or answered.
    HandlerVeviReboot(QObject* parent, ESKX40Setup* kx40Setup = nullptr, CU_R210_Setup* displaySetup = nullptr);

    // Sends one REBOOT with this program's SFI and the description, then
    // (re)starts the repeat timer.
    void sendRebootMessage(const QString& description);

    bool isRebootInProgress() const { return m_reboot_in_progress; }
    bool isRepeating() const;
    QStringList awaitedAnswers() const { return m_awaited; }

public slots:
    void handleReceivedMessage(NmeaMessage* message) override;
    void timerTimeout();

private:
    void handleAsDisplay(const QString& sender);
    void handleAsJunctionBox(const QString& sender, const QString& description);
    void rebootWhenAllAnswered();
    void restartUnit();
    void restartCommandEnded(bool ran);
    void endAgreement();
    QStringList connectedExternalSfis() const;
    QString displayInternalSfi() const;

    ESKX40Setup* m_kx40 = nullptr;
    CU_R210_Setup* m_display = nullptr;
    QTimer* m_repeat_timer = nullptr;
    bool m_answered = false;
    int m_repeat_count = 0;
    int m_repeat_limit = 10;
    bool m_reboot_in_progress = false;
    bool m_reboot_started = false;
    QStringList m_awaited;
};
