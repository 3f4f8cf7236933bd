/*
 * Keeps the times of recent pings in a sliding window and tells whether the newest one is recent
 * enough for the range class. init clears the window and, when enabled, seeds it with times so
 * that a freshly set up watcher reads as ok. appendMeasurement adds the clock's current time and
 * drops entries older than the window. checkFrequency and isFrequencyOk make the same test against
 * an explicit or the stored range, and every time comes from the replaceable clock.
 */
#include "measurementfrequencywatcher.h"

#include <QDateTime>

MeasurementFrequencyWatcher::MeasurementFrequencyWatcher()
    : m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
}

void MeasurementFrequencyWatcher::init(bool enabled, Range range)
{
    m_enabled = enabled;
    init(range);
}

void MeasurementFrequencyWatcher::init(Range range)
{
    m_range = range;
    m_times.clear();
    // With a window shorter than one second nothing is seeded, so an enabled watcher reports not
    // ok until the first ping arrives.
    if (!m_enabled || m_windowMs < 1000)
        return;
    const qint64 now = m_clock();
    const int step = range == ShortRange ? 1 : 2;
    QList<qint64> times;
    // With the 30000 ms window, step 1 seeds 30 times (now-29000 up to now) and step 2 seeds 15 (e
    // = 0, 2, … 28); prepend keeps them oldest first, with the newest last.
    for (qint64 e = 0; e < m_windowMs / 1000; e += step)
        times.prepend(now - e * 1000);
    m_times = times;
}

void MeasurementFrequencyWatcher::appendMeasurement()
{
    m_times.append(m_clock());
    trim();
}

void MeasurementFrequencyWatcher::trim()
{
    const qint64 oldest = m_clock() - m_windowMs;
    // Removes from the front only, so it relies on the list staying oldest first, which holds
    // while the clock does not go back.
    while (!m_times.isEmpty() && m_times.first() < oldest)
        m_times.removeFirst();
}

bool MeasurementFrequencyWatcher::newestWithin(Range range) const
{
    // A disabled watcher always reports ok.
    if (!m_enabled)
        return true;
    // A silent transceiver must show: pings stopped without any error report.
    return !m_times.isEmpty() && m_clock() - m_times.last() <= silenceTimeoutMs(range);
}

bool MeasurementFrequencyWatcher::checkFrequency(Range range)
{
    return newestWithin(range);
}

bool MeasurementFrequencyWatcher::isFrequencyOk() const
{
    return newestWithin(m_range);
}
