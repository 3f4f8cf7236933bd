#include "throttledlog.h"

#include <QAbstractEventDispatcher>
#include <QDebug>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace {
std::atomic<qint64> g_interval_override{-1};
std::atomic<ThrottledLog::Clock> g_clock{nullptr};
std::atomic<int> g_generation{0};

qint64 now()
{
    if (ThrottledLog::Clock clock = g_clock.load())
        return clock();
    static QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started.elapsed();
}

QString withCount(const QString& line, int more)
{
    if (more <= 0)
        return line;
    return line + QStringLiteral(" (%1 more like it since the last line)").arg(more);
}

void writeLine(const QString& text)
{
    if (!text.isNull())
        qDebug().noquote() << text;
}
} // namespace

// The log's figures; one log may be written from several threads.
struct ThrottledLog::State
{
    explicit State(qint64 interval)
        : interval_ms(interval)
    {
    }

    qint64 interval() const
    {
        const qint64 override_ms = g_interval_override.load();
        return override_ms >= 0 ? override_ms : interval_ms;
    }

    // A log that all were told to forget starts afresh.
    void catchUp()
    {
        const int generation = g_generation.load();
        if (this->generation == generation)
            return;
        this->generation = generation;
        written = false;
        held_back = 0;
        last_held.clear();
    }

    // Held only inside the interval after the last line: a clock that stands
    // before that line (a test's pinned one) must not hold lines for good.
    bool inInterval(qint64 at) const
    {
        const qint64 since = at - last_written_ms;
        return written && since >= 0 && since < interval();
    }

    // The text to write now; the held lines, if any, told with it.
    QString take(const QString& line, qint64 at)
    {
        const QString text = withCount(line, held_back);
        written = true;
        last_written_ms = at;
        held_back = 0;
        last_held.clear();
        return text;
    }

    std::mutex lock;
    int generation = 0;
    const qint64 interval_ms;
    bool written = false;
    qint64 last_written_ms = 0;
    int held_back = 0;
    QString last_held;
};

ThrottledLog::ThrottledLog(qint64 interval_ms)
    : m_state(std::make_shared<State>(interval_ms))
{
}

ThrottledLog::~ThrottledLog()
{
    // Where a run ends with lines held, they are told before the log goes.
    QString text;
    {
        std::lock_guard<std::mutex> locked(m_state->lock);
        m_state->catchUp();
        if (m_state->held_back > 0)
            text = withCount(m_state->last_held, m_state->held_back - 1);
        // Told now: a timer that already holds the state must find nothing.
        m_state->held_back = 0;
        m_state->last_held.clear();
    }
    writeLine(text);
}

void ThrottledLog::write(const QString& line)
{
    QString text;
    {
        std::lock_guard<std::mutex> locked(m_state->lock);
        m_state->catchUp();
        const qint64 at = now();
        if (m_state->inInterval(at)) {
            m_state->last_held = line;
            if (++m_state->held_back == 1)
                scheduleHeld(m_state, m_state->last_written_ms + m_state->interval() - at);
            return;
        }
        text = m_state->take(line, at);
    }
    writeLine(text);
}

int ThrottledLog::heldBack() const
{
    std::lock_guard<std::mutex> locked(m_state->lock);
    m_state->catchUp();
    return m_state->held_back;
}

// The held lines go out when the interval ends, from the thread that held
// them. A thread without an event dispatcher has no timer: its held lines
// go out with the next line or at the log's end.
void ThrottledLog::scheduleHeld(const std::weak_ptr<State>& weak, qint64 delay_ms)
{
    if (!QAbstractEventDispatcher::instance())
        return;
    const int delay = int(std::min<qint64>(std::max<qint64>(delay_ms, 1), 24 * 3600 * 1000));
    QTimer::singleShot(delay, Qt::PreciseTimer, [weak] { writeHeldWhenDue(weak); });
}

void ThrottledLog::writeHeldWhenDue(const std::weak_ptr<State>& weak)
{
    const std::shared_ptr<State> state = weak.lock();
    if (!state)
        return;
    QString text;
    {
        std::lock_guard<std::mutex> locked(state->lock);
        state->catchUp();
        if (state->held_back == 0)
            return;
        const qint64 at = now();
        if (state->inInterval(at)) {
            // Early, or a test's clock not yet at the interval's end.
            scheduleHeld(weak, state->last_written_ms + state->interval() - at);
            return;
        }
        // The last line held stands for them all: it is one of them.
        const QString line = state->last_held;
        --state->held_back;
        text = state->take(line, at);
    }
    writeLine(text);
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
