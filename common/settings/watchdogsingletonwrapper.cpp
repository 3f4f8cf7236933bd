/*
 * Keeps one process-wide pointer to the installed watchdog in an atomic and forwards thread
 * registrations to it as calls posted to the watchdog's own thread, so callers in any thread never
 * touch its maps. setWatchdog must come before any register or unregister call; a second
 * installation, or a registration with nothing installed, ends the program through
 * Watchdog::exitProgram. clearWatchdog removes the pointer only while it still names the given
 * watchdog. unregisterThreadAndWait is the one call that can block until the watchdog has let go
 * of a thread.
 */
#include "watchdogsingletonwrapper.h"

#include "crossthreadcall.h"
#include "watchdog.h"

#include <QDebug>
#include <QMetaObject>
#include <QThread>

WatchdogSingletonWrapper& WatchdogSingletonWrapper::instance()
{
    // Allocated and never deleted, so the wrapper stays reachable while static objects are
    // destroyed at program end.
    static auto* wrapper = new WatchdogSingletonWrapper();
    return *wrapper;
}

void WatchdogSingletonWrapper::setWatchdog(Watchdog* watchdog)
{
    // Installation is one-time: a pointer already stored means a second call, which ends the
    // program instead of replacing the watchdog.
    if (m_watchdog.load()) {
        qDebug() << "WatchdogSingletonWrapper::setWatchdog() called multiple times! Exiting app...";
        Watchdog::exitProgram(1);
        return;
    }
    m_watchdog.store(watchdog);
}

void WatchdogSingletonWrapper::clearWatchdog(Watchdog* watchdog)
{
    Watchdog* expected = watchdog;
    // The compare-exchange leaves the pointer alone when another watchdog is installed, so
    // clearing a watchdog that is not installed does nothing.
    m_watchdog.compare_exchange_strong(expected, nullptr);
}

void WatchdogSingletonWrapper::registerThread(QThread* thread, unsigned int kickIntervalMs, unsigned int limitMs,
                                              const QString& name)
{
    Watchdog* watchdog = m_watchdog.load();
    if (!watchdog) {
        qDebug() << "WatchdogSingletonWrapper::registerThread() called before watchdog is initialized! Exiting app...";
        Watchdog::exitProgram(1);
        return;
    }
    // Thread, intervals and name are captured by value and run later in the watchdog's thread;
    // this returns before the registration happens.
    CrossThreadCall::post(watchdog, [=] { watchdog->registerThread(thread, kickIntervalMs, limitMs, name); });
}

void WatchdogSingletonWrapper::unregisterThread(QThread* thread)
{
    Watchdog* watchdog = m_watchdog.load();
    if (!watchdog) {
        qDebug() << "WatchdogSingletonWrapper::unregisterThread() called before watchdog is initialized! Exiting app...";
        Watchdog::exitProgram(1);
        return;
    }
    CrossThreadCall::post(watchdog, [=] { watchdog->unregisterThread(thread); });
}

void WatchdogSingletonWrapper::unregisterThreadAndWait(QThread* thread)
{
    Watchdog* watchdog = m_watchdog.load();
    // With no watchdog installed nothing holds the thread, so there is nothing to wait for.
    if (!watchdog)
        return;
    QThread* home = watchdog->thread();
    // A blocking queued call into the caller's own thread would deadlock, so there the removal
    // runs directly.
    if (home == QThread::currentThread()) {
        watchdog->unregisterThread(thread);
        return;
    }
    // A watchdog whose thread does not run checks nothing until it runs, and
    // then takes the queued request first.
    CrossThreadCall::post(
        watchdog, [=] { watchdog->unregisterThread(thread); },
        home && home->isRunning() ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
}
