#include "watchdog.h"

#include "applicationdatetime.h"
#include "crossthreadcall.h"
#include "system/rootpath.h"
#include "watchdogtimer.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QThread>
#include <QTimer>

#include <cstdlib>
#include <mutex>

namespace {
constexpr int kCheckIntervalMs = 1000;
const QString kReportTimeFormat = QStringLiteral("dd MMM yyyy (hh:mm:ss)");
const QString kReportSeparator = QStringLiteral("*************************");

std::mutex g_exitHookLock;
Watchdog::ExitHook g_exitHook;

QString reportTime(const QDateTime& time)
{
    return QLocale::c().toString(time, kReportTimeFormat);
}
} // namespace

Watchdog::Watchdog(QObject* parent)
    : QObject(parent)
    , m_reportFolder(QStringLiteral("/opt/Watchdog_Info/"))
    , m_reportFileName(QStringLiteral("Info.txt"))
{
    // Kicks and registrations cross threads as queued calls carrying the thread.
    qRegisterMetaType<QThread*>("QThread*");
    QDir().mkpath(RootPath::resolve(m_reportFolder));
    m_checkTimer = new QTimer(this);
    m_checkTimer->setInterval(kCheckIntervalMs);
    connect(m_checkTimer, &QTimer::timeout, this, qOverload<>(&Watchdog::checkThreads));
    m_checkTimer->start();
}

void Watchdog::dropKickTimer(WatchdogTimer* timer)
{
    // A thread that no longer runs (or never ran) would never carry out a
    // deferred deletion: its timer is deleted here.
    QThread* owner = timer->thread();
    if (owner && owner->isRunning())
        timer->deleteLater();
    else
        delete timer;
}

Watchdog::~Watchdog()
{
    for (WatchdogTimer* timer : qAsConst(m_kickTimers))
        dropKickTimer(timer);
}

void Watchdog::setSoftwareVersion(const QString& version)
{
    m_softwareVersion = version;
}

void Watchdog::exitProgram(int exitCode)
{
    ExitHook hook;
    {
        std::lock_guard<std::mutex> locker(g_exitHookLock);
        hook = g_exitHook;
    }
    if (hook) {
        hook(exitCode);
        return;
    }
    // A stuck thread may hold locks that ordinary exit handlers need, so the
    // process ends at once; the report has been committed to disk before.
    std::_Exit(exitCode);
}

void Watchdog::setExitHook(ExitHook hook)
{
    std::lock_guard<std::mutex> locker(g_exitHookLock);
    g_exitHook = std::move(hook);
}

void Watchdog::registerThread(QThread* thread, uint kick_interval_msecs, uint timeout_interval_msecs,
                              QString thread_name)
{
    qDebug().noquote() << "Watchdog register thread: " + thread_name;

    // Count the part of the current second already gone, then start a full one.
    const int remaining = m_checkTimer->remainingTime();
    checkThreads(remaining < 0 ? 0 : kCheckIntervalMs - remaining);
    m_checkTimer->start();

    // A second registration of the same thread replaces its kick timer.
    if (WatchdogTimer* earlier = m_kickTimers.value(thread))
        dropKickTimer(earlier);

    auto* kickTimer = new WatchdogTimer();
    kickTimer->setInterval(int(kick_interval_msecs));
    kickTimer->moveToThread(thread);
    // Started in its own thread, which also hands its set-up over: a timer
    // moved while running leaves Qt a record to hand over that leaks when the
    // thread never runs it.
    CrossThreadCall::post(kickTimer, [kickTimer] { kickTimer->start(); });
    connect(kickTimer, &WatchdogTimer::timeoutFromThread, this, &Watchdog::kickFromThread);

    m_kickTimers.insert(thread, kickTimer);
    m_counters.insert(thread, 0);
    m_limits.insert(thread, timeout_interval_msecs);
    m_names.insert(thread, thread_name);
}

void Watchdog::unregisterThread(QThread* thread)
{
    if (!m_counters.contains(thread))
        return;
    qDebug().noquote() << "Watchdog UNREGISTER thread: " + m_names.value(thread);
    m_counters.remove(thread);
    m_limits.remove(thread);
    m_names.remove(thread);
    if (WatchdogTimer* timer = m_kickTimers.take(thread))
        dropKickTimer(timer);
}

void Watchdog::checkThreads(int msesc_count)
{
    const unsigned int step = msesc_count < 0 ? unsigned(kCheckIntervalMs) : unsigned(msesc_count);
    for (auto it = m_counters.begin(); it != m_counters.end(); ++it) {
        QThread* thread = it.key();
        if (!thread->isRunning())
            continue;
        it.value() += step;
        if (it.value() > m_limits.value(thread)) {
            saveInfoToFile(thread);
            killApp();
            // Only reached when an exit hook lets the program go on.
            return;
        }
    }
}

void Watchdog::checkThreads()
{
    checkThreads(-1);
}

void Watchdog::kickFromThread(QThread* thread)
{
    auto it = m_counters.find(thread);
    if (it != m_counters.end())
        it.value() = 0;
}

QString Watchdog::reportFilePath() const
{
    return RootPath::resolve(m_reportFolder + m_reportFileName);
}

void Watchdog::saveInfoToFile(QThread* thread)
{
    const QString path = reportFilePath();
    QString text;
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly))
        text = QString::fromUtf8(existing.readAll());
    existing.close();

    const QString name = m_names.value(thread);
    qDebug().noquote() << "THREAD STUCK: " + name;

    const QString crlf = QStringLiteral("\r\n");
    text += crlf + crlf + kReportSeparator + crlf;
    text += QStringLiteral("System date-time: ") + reportTime(ApplicationDateTime::systemDateTimeUtc().toLocalTime());
    text += crlf + QStringLiteral("App date-time (UTC): ") + reportTime(ApplicationDateTime::currentDateTimeUtc());
    text += crlf + QStringLiteral("Software version: ") + m_softwareVersion;
    text += crlf + QStringLiteral("Thread name: ") + name;
    text += crlf + kReportSeparator;

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        qDebug().noquote() << "Watchdog report not written: " + file.errorString();
}

void Watchdog::killApp()
{
    qDebug() << "WATCHDOG: KILL APP!!!";
    exitProgram(1);
}
