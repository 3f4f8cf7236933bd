#pragma once

#include <QList>
#include <QObject>

class ESAlertSetup;
class NmeaHandler;
class QTimer;
class SignalEmitter;
class TmpPortsSetupAdapter;

// Sends the periodic sentences: on every tick it asks each handler that is
// due for its sentences and hands them, grouped per port, to the NMEA send
// hub. Depth and heartbeat sentences go out one per emission, everything
// else of a port as one list. Only the junction box creates one.
class NmeaPeriodicalSender : public QObject
{
    Q_OBJECT
public:
    // Walks the registry's handlers as they are now.
    explicit NmeaPeriodicalSender(QObject* parent = nullptr);
    // Walks the given handlers (not owned), in this order.
    NmeaPeriodicalSender(const QList<NmeaHandler*>& handlers, QObject* parent = nullptr);

    // Stores the adapter (not owned) and starts the ticks: the first comes
    // one interval later.
    void setPortsSetupAdapter(TmpPortsSetupAdapter* adapter);

    int sendingIntervalMs() const { return m_interval_ms; }
    // Takes effect from the next start of the timer.
    void setSendingIntervalMs(int ms);

    // The alert setup (not owned) whose AlertGroup is read on every tick: a
    // heartbeat on the network also goes to the alert group when the group is
    // not 0 ("Default"). Without one the group counts as "Default".
    void setAlertSetup(ESAlertSetup* alertSetup) { m_alert_setup = alertSetup; }

    QTimer* timer() const { return m_timer; }

public slots:
    void sendPeriodicalFromTimeout();
    // One tick; the next comes after twice the interval when id is not 0.
    void sendPeriodicalMessages(int id);
    void restartTimer();

private:
    // Whether handler h's sentence goes out on port p in this tick.
    bool takesPort(NmeaHandler* handler, const QString& typeText, int port) const;

    QTimer* m_timer = nullptr;
    int m_interval_ms = 1000;
    QList<NmeaHandler*> m_handlers;
    SignalEmitter* m_emitter = nullptr;
    TmpPortsSetupAdapter* m_ports_adapter = nullptr;
    ESAlertSetup* m_alert_setup = nullptr;
    // The junction box also sends on the ports whose setup enables a sentence.
    bool m_uses_port_setups = false;
};
