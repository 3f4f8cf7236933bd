#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>

// Which received ZDA is the unit's time. A sentence counts only from the
// configured source: a serial port whose input is enabled, or, over the
// ship's network with its input enabled, an SFI of the trusted-SFI setting.
// The operating-system clock is then set only from a time that is plausible
// and steady: the last few received times agree with each other and with
// the time that passed between them, and the newest is fresh.
class ZdaTimeSource
{
public:
    using MonotonicClock = qint64 (*)();

    static ZdaTimeSource& instance();

    static bool isConfiguredSource(const QString& port, const QString& sfi);
    static bool isPlausible(const QDateTime& utc);

    // A complete date and time received from the configured source.
    void noteTime(const QDateTime& utc);
    // The received time now when it is plausible and steady; invalid otherwise.
    QDateTime steadyTime() const;
    void forget() { m_samples.clear(); }

    // Milliseconds of a clock that never jumps; tests pass their own, null
    // restores the real one.
    static void setMonotonicClock(MonotonicClock clock);

private:
    struct Sample
    {
        qint64 utcMinusMonotonicMs;
        qint64 monotonicMs;
    };

    static qint64 monotonicNow();

    QVector<Sample> m_samples;
};
