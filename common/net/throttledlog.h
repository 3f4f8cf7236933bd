#pragma once

#include <QString>
#include <QtGlobal>

// A debug log line that foreign input can repeat without bound (a malformed
// datagram, one per datagram): written at most once per interval; the lines
// held back meanwhile are counted and their number goes out with the next
// line written.
class ThrottledLog
{
public:
    using Clock = qint64 (*)();
    static constexpr qint64 kDefaultIntervalMs = 10000;

    explicit ThrottledLog(qint64 interval_ms = kDefaultIntervalMs);

    void write(const QString& line);
    int heldBack() const { return m_held_back; }

    // Process-wide, for tests: an interval for every log (negative restores
    // each log's own), the clock in milliseconds (null: a monotonic one), and
    // every log starting afresh, its count of held lines dropped.
    static void setIntervalOverride(qint64 interval_ms);
    static void setClock(Clock clock);
    static void forgetAll();

private:
    static qint64 now();

    int m_generation = 0;
    qint64 m_interval_ms;
    bool m_written = false;
    qint64 m_last_written_ms = 0;
    int m_held_back = 0;
};
