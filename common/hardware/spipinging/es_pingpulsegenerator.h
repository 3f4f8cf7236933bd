#pragma once

#include <QObject>

class QTimer;

// Turns ping requests into a pulse: on a lead time after the request, off
// again after the ping length plus a tail time. A request during a pulse
// stretches it when it would end too early.
class ES_pingPulseGenerator : public QObject
{
    Q_OBJECT
public:
    explicit ES_pingPulseGenerator(QObject* parent = nullptr);
    ~ES_pingPulseGenerator() override;

    QTimer* pingTimer() const { return m_pingTimer; }
    bool pulseOn() const { return m_pulseOn; }

signals:
    void pingPulseStateChanged(bool state);

public slots:
    // The ping length in microseconds.
    void pingRequestSent(int pingLength);

private slots:
    void pingTimerTimeout();

private:
    QTimer* m_pingTimer;
    int m_pingLengthMs = 100;
    int m_leadTimeMs = 20;
    int m_tailTimeMs = 20;
    bool m_pulseOn = false;
};
