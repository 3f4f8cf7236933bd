/*
 * Two command runners for tests. RecordingCommandRunner installs itself as the CommandRunner
 * instance while it lives and appends every call to calls without running anything. run can block
 * on a condition variable until a hang is released, and start hands out CommandJobs kept in m_held
 * through QPointer, so a job deleted elsewhere is skipped. startChild gives out made-up process
 * ids whose lifetime the ignore lists, slowToStop and the stop and kill methods decide.
 * GuardedCommandRunner passes only allowed programs to the base runner and refuses every detached
 * start.
 */
#include "recordingcommandrunner.h"

#include "system/commandjob.h"

#include <QDebug>

#include <algorithm>

// This keeps what setInstance returns and hands it back in the destructor, so the runner that was
// installed before comes back.
RecordingCommandRunner::RecordingCommandRunner()
    : m_previous(CommandRunner::setInstance(this))
{
}

RecordingCommandRunner::~RecordingCommandRunner()
{
    CommandRunner::setInstance(m_previous);
    // Jobs still alive (held, or whose report the event loop never reached)
    // go with the runner, so none outlives the test.
    for (const HeldJob& held : qAsConst(m_held))
        delete held.job.data();
}

CommandRunner::Result RecordingCommandRunner::run(const QString& program, const QStringList& arguments, int)
{
    // The call is recorded before any wait, so a test sees a hung run in calls.
    calls.append({program, arguments, false});
    std::unique_lock<std::mutex> locker(m_hangLock);
    // The predicate guards against spurious wakeups; while no hang is set, run returns nextResult
    // at once.
    m_hangReleased.wait(locker, [this] { return !m_runsHang; });
    return nextResult;
}

void RecordingCommandRunner::setRunsHang(bool hang)
{
    std::lock_guard<std::mutex> locker(m_hangLock);
    m_runsHang = hang;
    if (!hang)
        m_hangReleased.notify_all();
}

void RecordingCommandRunner::releaseHungRuns()
{
    setRunsHang(false);
}

CommandJob* RecordingCommandRunner::start(const QString& program, const QStringList& arguments, int timeoutMs)
{
    // The entry is marked started, and its timeout is kept for the test to check.
    calls.append({program, arguments, false, true, timeoutMs});
    auto* job = new CommandJob;
    m_held.append({job, program});
    // A job finished here is also kept in m_held, so the destructor deletes it if it is still
    // alive.
    if (!holdJobs)
        job->finish(nextResult);
    return job;
}

bool RecordingCommandRunner::finishHeldJob(const Result& result)
{
    return finishHeldJob(result, QString());
}

bool RecordingCommandRunner::finishHeldJob(const Result& result, const QString& program)
{
    for (const HeldJob& held : qAsConst(m_held)) {
        // Jobs are searched in start order; a job already deleted (null QPointer) or finished is
        // passed over, and an empty program matches any job.
        if (held.job && !held.job->isFinished() && (program.isEmpty() || held.program == program)) {
            held.job->finish(result);
            return true;
        }
    }
    return false;
}

int RecordingCommandRunner::heldJobCount() const
{
    return int(std::count_if(m_held.cbegin(), m_held.cend(),
                             [](const HeldJob& held) { return held.job && !held.job->isFinished(); }));
}

bool RecordingCommandRunner::startDetached(const QString& program, const QStringList& arguments)
{
    calls.append({program, arguments, true});
    return detachedStarts;
}

qint64 RecordingCommandRunner::startChild(const QString& program, const QStringList& arguments)
{
    calls.append({program, arguments, true});
    if (!detachedStarts)
        return -1;
    // With nextChildPid at 4000, the first child gets 4000 and the next 4001. A refused start
    // returns -1 and uses up no id.
    runningChildren.append(nextChildPid);
    return nextChildPid++;
}

bool RecordingCommandRunner::isProgramProcess(qint64 pid, const QString&)
{
    const auto ending = m_ending.constFind(pid);
    // A slow stop ends here lazily: with slowToStop {4000: 300}, pid 4000 still runs until 300 ms
    // after the stop and leaves on the first query after that.
    if (ending != m_ending.constEnd() && ending->hasExpired()) {
        runningChildren.removeOne(pid);
        m_ending.remove(pid);
    }
    return runningChildren.contains(pid);
}

bool RecordingCommandRunner::stopProgramProcess(qint64 pid, const QString&)
{
    if (!runningChildren.contains(pid))
        return false;
    stoppedChildren.append(pid);
    // slowToStop is checked first, so a pid also listed in ignoringStop still ends after its
    // delay.
    if (slowToStop.contains(pid))
        m_ending.insert(pid, QDeadlineTimer(slowToStop.value(pid)));
    else if (!ignoringStop.contains(pid))
        runningChildren.removeOne(pid);
    return true;
}

bool RecordingCommandRunner::killProgramProcess(qint64 pid, const QString&)
{
    if (!runningChildren.contains(pid))
        return false;
    killedChildren.append(pid);
    // A kill disregards ignoringStop and slowToStop; only ignoringKill keeps the process running.
    if (!ignoringKill.contains(pid))
        runningChildren.removeOne(pid);
    return true;
}

bool GuardedCommandRunner::allowed(const QString& program)
{
    // A program is allowed only when it is exactly "echo" or a path under "/nonexistent/".
    return program == QLatin1String("echo") || program.startsWith(QLatin1String("/nonexistent/"));
}

CommandRunner::Result GuardedCommandRunner::run(const QString& program, const QStringList& arguments, int timeoutMs)
{
    if (!allowed(program)) {
        qWarning().noquote() << "Test refused to run a real command:" << program << arguments.join(' ');
        return Result();
    }
    return CommandRunner::run(program, arguments, timeoutMs);
}

CommandJob* GuardedCommandRunner::start(const QString& program, const QStringList& arguments, int timeoutMs)
{
    if (allowed(program))
        return CommandRunner::start(program, arguments, timeoutMs);
    qWarning().noquote() << "Test refused to run a real command:" << program << arguments.join(' ');
    // A refused start still returns a job already finished with an empty Result, so the caller's
    // completion handling runs.
    auto* job = new CommandJob;
    job->finish(Result());
    return job;
}

bool GuardedCommandRunner::startDetached(const QString& program, const QStringList& arguments)
{
    // Detached starts and child starts are refused whatever the program, even an allowed one.
    qWarning().noquote() << "Test refused to start a real command:" << program << arguments.join(' ');
    return false;
}

qint64 GuardedCommandRunner::startChild(const QString& program, const QStringList& arguments)
{
    qWarning().noquote() << "Test refused to start a real command:" << program << arguments.join(' ');
    return -1;
}
