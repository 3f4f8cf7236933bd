#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <atomic>

// The time base of both programs: the system clock corrected by the offset to
// the UTC time received from the ship's navigation system, plus the offset from
// that UTC to local time. Offsets move only when a new value differs by 31 s or
// more, so small jitter in received times never makes the clock jump. Every
// member is atomic: the clock is read and set from many threads.
class ApplicationDateTime
{
public:
    // The source of the system's own UTC time; tests replace it to pin "now".
    using SystemClock = QDateTime (*)();

    static QDateTime currentDateTimeUtc();
    static QDateTime currentDateTimeLoc();
    static QDateTime currentDateTime_LocPreffered();
    static QDateTime currentJbDateTimeUtc();
    static QDateTime currentJbDateTimeLoc();
    static QDateTime currentJbDateTime_LocPreffered();

    static qint64 utcSystemToUtcJbSecsOffset();
    static int UtcJbToLocJbSecsOffset();

    static bool isUtcJbTimeValid();
    static bool isJbUtcDateValid();
    static bool isLocJbTimeValid();

    // The application UTC in English, or "NA" while no local time has been received.
    static QString utcDateTimeString(const QString& format);
    // The time followed by " UTC" and, unless t is UTC, its offset as +hh:mm or -hh:mm.
    static QString toStringWithTimeZoneOffset(const QDateTime& t, const QString& format, const QLocale& locale);

    // Each returns true when a stored offset changed.
    static bool setCurrentDateTimeUtc(const QDateTime& t, bool dateValid);
    static bool setCurrentDateTime(const QDateTime& t);
    static bool setUtcToLocOffset(int seconds);
    static void setUtcTimeValid(bool valid);
    static void setLocTimeValid(bool valid);

    // Sets the operating-system clock to t (as UTC) with the date command,
    // started without waiting for it; once the command has succeeded the
    // application clock follows the system clock, and until then (or after a
    // failure) it keeps its offset.
    static void setCurrentDateTime_Linux(const QDateTime& t);

    // The system clock in UTC, as the offsets are measured against.
    static QDateTime systemDateTimeUtc();
    // nullptr restores the real system clock.
    static void setSystemClock(SystemClock clock);

private:
    static bool applyUtcRule(const QDateTime& t);
    static bool applyLocalRule(int offsetSeconds);

    static std::atomic<qint64> secs_from_utcSystemTime_to_utcNmeaTime;
    static std::atomic<int> secs_from_utcNmeaTime_to_locNmeaTime;
    static std::atomic<bool> utcJbTime_valid;
    static std::atomic<bool> utcJbDate_valid;
    static std::atomic<bool> locJbTime_valid;
    static std::atomic<SystemClock> systemClock;
};
