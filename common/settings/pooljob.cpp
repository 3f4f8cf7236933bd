/*
 * start builds the job and stores its flag with release order before handing the job to Qt's
 * global pool. run loads the flag with acquire order before doing the work.
 */
#include "pooljob.h"

#include <QThreadPool>

PoolJob::PoolJob(std::function<void()> work)
    : m_work(std::move(work))
{
}

void PoolJob::start(std::function<void()> work)
{
    auto* job = new PoolJob(std::move(work));
    job->m_handedOver.store(true, std::memory_order_release);
    QThreadPool::globalInstance()->start(job);
}

void PoolJob::run()
{
    (void)m_handedOver.load(std::memory_order_acquire);
    m_work();
}
