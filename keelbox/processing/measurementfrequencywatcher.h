#pragma once

#include <QList>

#include <functional>

// Keeps the times of the recent pings and tells whether pings still arrive:
// the newest one must lie within the silence time of the range class
// (5000 ms for classes 0 and 1, 10000 ms for class 2).
class MeasurementFrequencyWatcher
{
public:
    // 0: ranges up to 20 m, 1: up to 1000 m, 2: 2000 m and more.
    enum Range { ShortRange = 0, MediumRange = 1, LongRange = 2 };

    MeasurementFrequencyWatcher();

    void init(bool enabled, Range range);
    void init(Range range);
    void appendMeasurement();
    bool checkFrequency(Range range);
    bool isFrequencyOk() const;

    static int silenceTimeoutMs(Range range) { return range == LongRange ? 10000 : 5000; }

    // Milliseconds since the epoch; tests replace it.
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }
    const QList<qint64>& measurementTimes() const { return m_times; }

private:
    bool newestWithin(Range range) const;
    void trim();

    QList<qint64> m_times;
    bool m_enabled = true;
    qint64 m_windowMs = 30000;
    Range m_range = ShortRange;
    std::function<qint64()> m_clock;
};
