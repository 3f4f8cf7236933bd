#pragma once

#include <QRunnable>

#include <atomic>
#include <functional>

// A job for the global thread pool. Qt's pool hands a job to its thread
// under a lock of its own, which the thread sanitizer cannot see (Qt is not
// built with it); the job's own flag, set once the job and everything it
// captured is built and read first on the pool's thread, is a hand-over it
// does see.
class PoolJob : public QRunnable
{
public:
    static void start(std::function<void()> work);

    void run() override;

private:
    explicit PoolJob(std::function<void()> work);

    std::function<void()> m_work;
    std::atomic<bool> m_handedOver{false};
};
