#include "watchdogtimer.h"

#include <QThread>

#include <atomic>

namespace {
std::atomic<int> g_timersHandedOver{0};
} // namespace

WatchdogTimer::WatchdogTimer(QObject* parent)
    : QTimer(parent)
{
    connect(this, &QTimer::timeout, this, [this] {
        (void)g_timersHandedOver.load(std::memory_order_acquire);
        emit timeoutFromThread(QThread::currentThread());
    });
}

void WatchdogTimer::handOver()
{
    g_timersHandedOver.fetch_add(1, std::memory_order_release);
}
