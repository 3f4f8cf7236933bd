/*
 * Re-emits each timeout with the thread it fired in.
 */
#include "watchdogtimer.h"

#include <QThread>

WatchdogTimer::WatchdogTimer(QObject* parent)
    : QTimer(parent)
{
    connect(this, &QTimer::timeout, this, [this] { emit timeoutFromThread(QThread::currentThread()); });
}
