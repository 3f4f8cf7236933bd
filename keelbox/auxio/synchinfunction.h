#pragma once

#include "auxio/abstractpingingfunction.h"

class TKA_200_Transceiver;

// An external synchronisation input: while it runs, the transceiver pings
// once per rising edge (unless muted) and the pinging sequence is single pings.
class SynchInFunction : public AbstractPingingFunction
{
    Q_OBJECT
public:
    static const int kRunningMs = 2000;

    SynchInFunction(TKA_200_Transceiver* transceiver, ESTestScreenSetup* testScreenSetup, QObject* parent = nullptr);

    void setSelected(bool selected) override;
    void setSelected(bool selected, bool withAlert);
    bool isRunning() const { return m_running; }
    void setRunning(bool running) { m_running = running; }
    void setFunctionRunning(bool running);
    void setActiveNoAlrFunc(bool active) { m_activeNoAlrFunc = active; }
    bool useAlert(bool) const { return true; }
    QTimer* runningTimer() const { return m_runningTimer; }

signals:
    void functionRunning(bool is_running);

public slots:
    void setState(bool active = true) override;
    void timeout();

private:
    TKA_200_Transceiver* m_transceiver;
    bool m_running = false;
    QTimer* m_runningTimer;
    bool m_selectedWithAlert = false;
    bool m_selectedWithoutAlert = false;
    bool m_activeNoAlrFunc = false;
};
