#pragma once

#include "hardware/gpio.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QTimer>

#include <atomic>

// The board pins the programs use: the alarm buzzer, the touch-screen click
// buzzer and the RS-485/RS-422 line switch, all outputs, driven low at once.
class GpioContainer : public QObject
{
    Q_OBJECT
public:
    explicit GpioContainer(QObject* parent = nullptr);

    GPIO* getAlarmBuzzerPin() { return &m_alarmBuzzer; }
    GPIO* getTouchBuzzerPin() { return &m_touchBuzzer; }
    GPIO* getSwitchRS485_RS422_Pin() { return &m_switchRs485Rs422; }

    bool getTouchBuzzerEnabled() const { return m_touchBuzzerEnabled; }
    void setTouchBuzzerEnabled(bool enabled) { m_touchBuzzerEnabled = enabled; }
    int getTouchBuzzerReenableLength() const { return m_touchBuzzerReenableLength; }
    void setTouchBuzzerReenableLength(int length) { m_touchBuzzerReenableLength = length; }
    bool isAlarmBuzzerOn() const { return m_alarmBuzzerOn; }

    // The alarm or touch buzzer pin, or an auxiliary pin, matching both.
    GPIO* getGPIOpin(const QString& name, const QString& number);
    // This board has no auxiliary pins; a board that has them overrides these.
    virtual GPIO* getGPIOpinByAuxName(const QString& auxName);
    // In bit order of the published aux states.
    virtual QList<GPIO> getAuxPinList() const { return m_auxPins; }
    virtual QString getGpioAuxName(GPIO* pin) const;
    virtual QString getGpioAuxName(const QString& name) const;

signals:
    void signalAuxInterrupt(QString source, bool new_state);

public slots:
    // One click; clicks within the re-enable length of the last one are dropped.
    void startTouchBuzzer();
    void startAlarmBuzzer();
    void runAlarmBuzzerContinuously();
    void stopAlarmBuzzer();

private:
    GPIO m_alarmBuzzer;
    GPIO m_touchBuzzer;
    GPIO m_switchRs485Rs422;
    QList<GPIO> m_auxPins;
    bool m_touchBuzzerEnabled = true;
    bool m_touchBuzzerLocked = false;
    int m_touchBuzzerReenableLength = 500;
    // The alert sounds' beep thread switches the alarm buzzer too: the flag
    // and the pin change together, under the lock.
    QMutex m_alarmBuzzerLock;
    std::atomic<bool> m_alarmBuzzerOn{false};
    QTimer m_touchBuzzerReenable;
};
