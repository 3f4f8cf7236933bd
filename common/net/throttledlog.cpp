#include "throttledlog.h"

#include <QDebug>
#include <QElapsedTimer>

#include <atomic>

namespace {
std::atomic<qint64> g_interval_override{-1};
std::atomic<ThrottledLog::Clock> g_clock{nullptr};
std::atomic<int> g_generation{0};
} // namespace

ThrottledLog::ThrottledLog(qint64 interval_ms)
    : m_interval_ms(interval_ms)
{
}

void ThrottledLog::write(const QString& line)
{
    const int generation = g_generation.load();
    if (m_generation != generation) {
        m_generation = generation;
        m_written = false;
        m_held_back = 0;
    }
    const qint64 at = now();
    const qint64 override_ms = g_interval_override.load();
    const qint64 interval = override_ms >= 0 ? override_ms : m_interval_ms;
    // Held only inside the interval after the last line: a clock that stands
    // before that line (a test's pinned one) must not hold every line back.
    const qint64 since = at - m_last_written_ms;
    if (m_written && since >= 0 && since < interval) {
        ++m_held_back;
        return;
    }
    QString text = line;
    if (m_held_back > 0)
        text += QStringLiteral(" (%1 more like it since the last line)").arg(m_held_back);
    qDebug().noquote() << text;
    m_written = true;
    m_last_written_ms = at;
    m_held_back = 0;
}

void ThrottledLog::setIntervalOverride(qint64 interval_ms)
{
    g_interval_override.store(interval_ms);
}

void ThrottledLog::setClock(Clock clock)
{
    g_clock.store(clock);
}

void ThrottledLog::forgetAll()
{
    ++g_generation;
}

qint64 ThrottledLog::now()
{
    if (Clock clock = g_clock.load())
        return clock();
    static QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started.elapsed();
}
