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

signals:
    void timeoutFromThread(QThread* thread);
};
