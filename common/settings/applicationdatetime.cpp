/*
 * Keeps the program's clock as the system clock plus a stored offset to the received UTC, and a
 * second offset from that UTC to local time. Both offsets and the validity flags for UTC time,
 * date and local time are atomics, readable from any thread. A received time changes an offset
 * only when it differs from the stored one by at least 31 seconds. setCurrentDateTime_Linux runs
 * date to set the system clock and, on success, zeroes the UTC offset. A replaceable system clock
 * lets the offsets be computed against a given time.
 */
#include "applicationdatetime.h"

#include "system/commandjob.h"
#include "system/commandrunner.h"

#include <QDebug>
#include <QStringList>

#include <cstdlib>

// Seconds added to the system UTC to get the received UTC; 0 until a received time moves it.
std::atomic<qint64> ApplicationDateTime::secs_from_utcSystemTime_to_utcNmeaTime{0};
// Seconds from the received UTC to local time; setLocTimeValid(false) resets it to 0.
std::atomic<int> ApplicationDateTime::secs_from_utcNmeaTime_to_locNmeaTime{0};
std::atomic<bool> ApplicationDateTime::utcJbTime_valid{false};
std::atomic<bool> ApplicationDateTime::utcJbDate_valid{false};
std::atomic<bool> ApplicationDateTime::locJbTime_valid{false};
// Null means the real system clock.
std::atomic<ApplicationDateTime::SystemClock> ApplicationDateTime::systemClock{nullptr};

namespace {
// Received times closer than this to the stored offset are taken as jitter.
constexpr qint64 kMinimumOffsetChangeSecs = 31;
}

QDateTime ApplicationDateTime::systemDateTimeUtc()
{
    const SystemClock clock = systemClock.load();
    // toUTC makes a replacement clock given in any zone yield the same instant.
    return clock ? clock().toUTC() : QDateTime::currentDateTimeUtc();
}

void ApplicationDateTime::setSystemClock(SystemClock clock)
{
    systemClock.store(clock);
}

QDateTime ApplicationDateTime::currentDateTimeUtc()
{
    return systemDateTimeUtc().addSecs(secs_from_utcSystemTime_to_utcNmeaTime.load());
}

QDateTime ApplicationDateTime::currentDateTimeLoc()
{
    // toOffsetFromUtc keeps the instant and only changes the offset it is shown in.
    return currentDateTimeUtc().toOffsetFromUtc(secs_from_utcNmeaTime_to_locNmeaTime.load());
}

QDateTime ApplicationDateTime::currentDateTime_LocPreffered()
{
    return currentDateTimeLoc();
}

QDateTime ApplicationDateTime::currentJbDateTimeUtc()
{
    return currentDateTimeUtc();
}

QDateTime ApplicationDateTime::currentJbDateTimeLoc()
{
    return currentDateTimeLoc();
}

QDateTime ApplicationDateTime::currentJbDateTime_LocPreffered()
{
    return currentDateTimeLoc();
}

qint64 ApplicationDateTime::utcSystemToUtcJbSecsOffset()
{
    return secs_from_utcSystemTime_to_utcNmeaTime.load();
}

int ApplicationDateTime::UtcJbToLocJbSecsOffset()
{
    return secs_from_utcNmeaTime_to_locNmeaTime.load();
}

bool ApplicationDateTime::isUtcJbTimeValid()
{
    return utcJbTime_valid.load();
}

bool ApplicationDateTime::isJbUtcDateValid()
{
    return utcJbDate_valid.load();
}

bool ApplicationDateTime::isLocJbTimeValid()
{
    return locJbTime_valid.load();
}

QString ApplicationDateTime::utcDateTimeString(const QString& format)
{
    // The text is NA whenever the local-time flag is unset, whatever the UTC flag says.
    if (!locJbTime_valid.load())
        return QStringLiteral("NA");
    return QLocale(QLocale::English).toString(currentDateTimeUtc(), format);
}

QString ApplicationDateTime::toStringWithTimeZoneOffset(const QDateTime& t, const QString& format,
                                                        const QLocale& locale)
{
    QString text = locale.toString(t, format) + QStringLiteral(" UTC");
    const int offset = t.offsetFromUtc();
    if (offset != 0) {
        text += offset > 0 ? QLatin1Char('+') : QLatin1Char('-');
        // abs is applied after each division, so both parts print positive. For example, -19800
        // gives hours -19800/3600 = -5 and minutes (-19800%3600)/60 = -30, shown as -05:30.
        text += QStringLiteral("%1:%2")
                    .arg(std::abs(offset / 3600), 2, 10, QLatin1Char('0'))
                    .arg(std::abs((offset % 3600) / 60), 2, 10, QLatin1Char('0'));
    }
    return text;
}

bool ApplicationDateTime::applyUtcRule(const QDateTime& t)
{
    // An unreadable received time says nothing about the clock.
    if (!t.isValid())
        return false;
    // Received UTC minus system UTC in seconds; for example, system 12:00:00 and received 12:01:00
    // give 60.
    const qint64 difference = systemDateTimeUtc().secsTo(t.toUTC());
    // Measured against the stored offset, not against zero. With 60 stored, a difference of 80 is
    // 20 away and ignored; a difference of 100 is 40 away and stored.
    if (std::llabs(secs_from_utcSystemTime_to_utcNmeaTime.load() - difference) < kMinimumOffsetChangeSecs)
        return false;
    secs_from_utcSystemTime_to_utcNmeaTime.store(difference);
    return true;
}

bool ApplicationDateTime::applyLocalRule(int offsetSeconds)
{
    // Widened to qint64 before subtracting, like the UTC rule.
    if (std::llabs(qint64(secs_from_utcNmeaTime_to_locNmeaTime.load()) - offsetSeconds) < kMinimumOffsetChangeSecs)
        return false;
    secs_from_utcNmeaTime_to_locNmeaTime.store(offsetSeconds);
    return true;
}

bool ApplicationDateTime::setCurrentDateTimeUtc(const QDateTime& t, bool dateValid)
{
    // The date flag is only ever set here; a false dateValid leaves it as it was.
    if (dateValid)
        utcJbDate_valid.store(true);
    return applyUtcRule(t);
}

bool ApplicationDateTime::setCurrentDateTime(const QDateTime& t)
{
    utcJbDate_valid.store(true);
    const bool utcChanged = applyUtcRule(t);
    // The local offset is taken from t's own offset from UTC; an invalid t is skipped so its
    // offset is never used.
    const bool localChanged = t.isValid() && applyLocalRule(t.offsetFromUtc());
    return utcChanged || localChanged;
}

bool ApplicationDateTime::setUtcToLocOffset(int seconds)
{
    utcJbDate_valid.store(true);
    return applyLocalRule(seconds);
}

void ApplicationDateTime::setUtcTimeValid(bool valid)
{
    utcJbTime_valid.store(valid);
}

void ApplicationDateTime::setLocTimeValid(bool valid)
{
    locJbTime_valid.store(valid);
    // Losing local time drops the local offset, so local time equals UTC until a new offset
    // arrives.
    if (valid)
        utcJbDate_valid.store(true);
    else
        secs_from_utcNmeaTime_to_locNmeaTime.store(0);
}

void ApplicationDateTime::setCurrentDateTime_Linux(const QDateTime& t)
{
    // An empty date argument would set the clock to today's midnight.
    if (!t.isValid())
        return;
    // A form every date command takes, in UTC whatever zone t carries.
    const QString program = QStringLiteral("date");
    // QLocale::c() keeps the digits and separators independent of the user's locale.
    const QStringList arguments{QStringLiteral("-u"), QStringLiteral("-s"),
                                QLocale::c().toString(t.toUTC(), QStringLiteral("yyyy-MM-dd hh:mm:ss"))};
    qDebug().noquote() << "Set system time to: " + program + ' ' + arguments.join(' ');
    // Started, not waited for: the caller is the main thread. The offset stays
    // until the system clock carries the time itself, so a failed command
    // leaves every time stamp as it was.
    CommandJob* job = CommandRunner::instance().start(program, arguments, 1000);
    // The job is the context object, so the handler lives only as long as the job.
    QObject::connect(job, &CommandJob::finished, job, [](const CommandRunner::Result& result) {
        if (!result.started || result.timedOut || result.exitCode != 0) {
            qDebug().noquote() << "Setting the system time failed";
            return;
        }
        // The system clock now carries the received time, so keeping the old offset would add the
        // difference twice.
        secs_from_utcSystemTime_to_utcNmeaTime.store(0);
    });
}
