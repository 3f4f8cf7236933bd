#pragma once

#include <QString>

#include <atomic>

class QThread;
class Watchdog;

// The one way threads register with the watchdog: calls are queued to the
// watchdog's own thread and return at once. The watchdog is installed once at
// start-up; misuse is a programming error that ends the program.
class WatchdogSingletonWrapper
{
public:
    // The single wrapper, created on first use and never destroyed.
    static WatchdogSingletonWrapper& instance();

    void setWatchdog(Watchdog* watchdog);
    // Forgets the watchdog when it is the installed one, before it is
    // deleted, so that nothing reaches a watchdog that is gone.
    void clearWatchdog(Watchdog* watchdog);
    Watchdog* installedWatchdog() const { return m_watchdog.load(); }
    void registerThread(QThread* thread, unsigned int kickIntervalMs, unsigned int limitMs, const QString& name);
    void unregisterThread(QThread* thread);
    // For the owner about to delete a thread: when this returns, the watchdog
    // has let go of it and never looks at it again. Called from the thread
    // that also stops the watchdog, so the watchdog cannot stop meanwhile.
    void unregisterThreadAndWait(QThread* thread);

private:
    WatchdogSingletonWrapper() = default;

    std::atomic<Watchdog*> m_watchdog{nullptr};
};
