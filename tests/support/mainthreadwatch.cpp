/*
 * Runs a Watchdog on a thread of its own and registers the constructing thread with it; the
 * watchdog's exit hook marks the watch stalled and calls the rescue. Teardown unregisters and
 * deletes the watchdog on its own thread before it clears the hook and stops that thread.
 */
#include "mainthreadwatch.h"

#include "settings/watchdog.h"

MainThreadWatch::MainThreadWatch(std::function<void()> rescue, int limitMs)
    : m_rescue(std::move(rescue))
{
    m_watchdog = new Watchdog;
    m_watchdog->moveToThread(&m_thread);
    m_thread.start();
    // Set before the thread is registered, so a stall found right away already reaches the hook.
    Watchdog::setExitHook([this](int) {
        m_stalled = true;
        if (m_rescue)
            m_rescue();
    });
    // Blocking, so the main thread is watched before the constructor returns.
    QMetaObject::invokeMethod(m_watchdog, "registerThread", Qt::BlockingQueuedConnection,
                              Q_ARG(QThread*, QThread::currentThread()), Q_ARG(uint, 100u), Q_ARG(uint, uint(limitMs)),
                              Q_ARG(QString, QStringLiteral("Main thread")));
}

MainThreadWatch::~MainThreadWatch()
{
    Watchdog* watchdog = m_watchdog;
    QThread* watched = QThread::currentThread();
    QMetaObject::invokeMethod(
        watchdog,
        [watchdog, watched] {
            watchdog->unregisterThread(watched);
            delete watchdog;
        },
        Qt::BlockingQueuedConnection);
    Watchdog::setExitHook({});
    m_thread.quit();
    m_thread.wait();
}
