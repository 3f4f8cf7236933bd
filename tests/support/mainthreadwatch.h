#pragma once

#include <QThread>

#include <atomic>
#include <functional>

class Watchdog;

// Watches the test's main thread with the programs' own watchdog, running on
// a thread of its own. When the main thread stays silent past the limit it
// counts as stalled, and `rescue` runs on the watchdog's thread to free it
// (read the pseudo-terminal, let a hung command end), so that a test of a
// blocking call fails instead of hanging.
class MainThreadWatch
{
public:
    explicit MainThreadWatch(std::function<void()> rescue, int limitMs = 2000);
    ~MainThreadWatch();
    MainThreadWatch(const MainThreadWatch&) = delete;
    MainThreadWatch& operator=(const MainThreadWatch&) = delete;

    bool stalled() const { return m_stalled; }

private:
    QThread m_thread;
    Watchdog* m_watchdog = nullptr;
    std::function<void()> m_rescue;
    std::atomic<bool> m_stalled{false};
};
