#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

// A debug log line that foreign input can repeat without bound (a malformed
// datagram, one per datagram): written at most once per interval. The lines
// held back meanwhile are counted; when the interval ends with lines held,
// the last of them goes out with the count, from a timer on the thread that
// held it, so that the last burst of a run is told too. A line written after
// the interval carries the count the same way, and so does the log's end.
class ThrottledLog
{
public:
    using Clock = qint64 (*)();
    static constexpr qint64 kDefaultIntervalMs = 10000;

    explicit ThrottledLog(qint64 interval_ms = kDefaultIntervalMs);
    ~ThrottledLog();
    ThrottledLog(const ThrottledLog&) = delete;
    ThrottledLog& operator=(const ThrottledLog&) = delete;

    void write(const QString& line);
    int heldBack() const;

    // Process-wide, for tests: an interval for every log (negative restores
    // each log's own), the clock in milliseconds (null: a monotonic one), and
    // every log starting afresh, its held lines dropped.
    static void setIntervalOverride(qint64 interval_ms);
    static void setClock(Clock clock);
    static void forgetAll();

private:
    struct State;

    static void scheduleHeld(const std::weak_ptr<State>& weak, qint64 delay_ms);
    static void writeHeldWhenDue(const std::weak_ptr<State>& weak);

    // Shared with the timers that write the held lines: a timer that fires
    // after the log is gone finds nothing.
    std::shared_ptr<State> m_state;
};
