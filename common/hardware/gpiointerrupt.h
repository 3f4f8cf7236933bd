#pragma once

#include "hardware/gpio.h"

#include <QList>
#include <QString>
#include <QThread>

#include <atomic>

// Waits on its own thread for edges on input pins (urgent data on their
// sysfs value files) and names the pin that saw one. Receivers on other
// threads get the signal queued.
class GpioInterrupt : public QThread
{
    Q_OBJECT
public:
    explicit GpioInterrupt(QObject* parent = nullptr);
    ~GpioInterrupt() override;

    // Output pins and names already registered are ignored.
    void registerInterrupt(GPIO pin);
    void unRegisterInterrupt(GPIO pin);

    QList<QString> registeredNames() const { return m_names; }

signals:
    void emitInterrupt(QString source);

protected:
    void run() override;

private:
    void stopPolling();
    void reportEdge(int fd, const QString& name);

    // Changed only while the thread is stopped.
    QList<int> m_fds;
    QList<QString> m_names;
    // Ends a wait at once when the thread is to stop.
    int m_wakeFd = -1;
    std::atomic<bool> m_stopping { false };
};
