#pragma once

#include <QCoreApplication>
#include <QSemaphore>
#include <QThreadPool>

#include <atomic>

// Lets every started write job finish and every finished notice arrive, so
// writes queued behind one another run without waiting on the clock.
inline void drainPoolWrites()
{
    for (int round = 0; round < 50; ++round) {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
    }
}

// Holds the global pool's only thread, so a write job stays queued, as on a
// disk that takes its time, until release() or the end of the object.
class HeldThreadPool
{
public:
    HeldThreadPool()
    {
        QThreadPool* pool = QThreadPool::globalInstance();
        pool->waitForDone();
        m_savedMaxThreads = pool->maxThreadCount();
        pool->setMaxThreadCount(1);
        pool->start([this] { m_release.acquire(); });
    }
    ~HeldThreadPool()
    {
        release();
        QThreadPool::globalInstance()->waitForDone();
        QThreadPool::globalInstance()->setMaxThreadCount(m_savedMaxThreads);
    }
    HeldThreadPool(const HeldThreadPool&) = delete;
    HeldThreadPool& operator=(const HeldThreadPool&) = delete;

    // From any thread, any number of times.
    void release()
    {
        if (!m_released.exchange(true))
            m_release.release();
    }

private:
    QSemaphore m_release;
    int m_savedMaxThreads = 0;
    std::atomic<bool> m_released{false};
};
