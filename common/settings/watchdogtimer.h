#pragma once

#include <QTimer>

class QThread;

// The kick timer of one watched thread. It runs in that thread, so it fires
// only while the thread's event loop runs, and names the thread it fired in.
class WatchdogTimer : public QTimer
{
    Q_OBJECT
public:
    explicit WatchdogTimer(QObject* parent = nullptr);

    // Called once the timer is set up, before it is started in its thread:
    // that hand-over is inside Qt, where the thread sanitizer cannot see it.
    static void handOver();

signals:
    void timeoutFromThread(QThread* thread);
};
