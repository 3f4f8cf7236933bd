/*
 * Runs external programs for the rest of the code: run() blocks until the program ends or hits its
 * time limit, start() hands back a CommandJob that reports the end from the event loop, and
 * startDetached() and startChild() launch programs that outlive the caller. isProgramProcess()
 * checks through /proc that a pid still belongs to the given program and to the effective user,
 * and it guards stopProgramProcess() and killProgramProcess(). instance() returns one process-wide
 * runner, which setInstance() can replace.
 */
#include "commandrunner.h"

#include "commandjob.h"

#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <signal.h>
#include <unistd.h>

namespace {
// While set, instance() returns this runner instead of the built-in one.
CommandRunner* g_override = nullptr;
}

CommandRunner::Result CommandRunner::run(const QString& program, const QStringList& arguments, int timeoutMs)
{
    Result result;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.start();
    // A program that never starts leaves the result as default-constructed, with started not set.
    if (!process.waitForStarted())
        return result;
    result.started = true;
    // Past the limit the program is killed and reaped; whatever output it wrote is still returned.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
    }
    result.output = process.readAllStandardOutput();
    // A crash or kill gives -1 rather than an exit code with no meaning.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

CommandJob* CommandRunner::start(const QString& program, const QStringList& arguments, int timeoutMs)
{
    // The process and the timer are children of the job, so they go when the job deletes itself
    // after reporting.
    auto* job = new CommandJob;
    auto* process = new QProcess(job);
    auto* limit = new QTimer(job);
    limit->setSingleShot(true);
    QObject::connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), job,
                     [job, process](int exitCode, QProcess::ExitStatus status) {
                         Result result;
                         result.started = true;
                         result.exitCode = status == QProcess::NormalExit ? exitCode : -1;
                         result.output = process->readAllStandardOutput();
                         job->finish(result);
                     });
    QObject::connect(process, &QProcess::errorOccurred, job, [job](QProcess::ProcessError error) {
        // Only a failed start ends the job here; a crash still arrives through finished(), and
        // after a timeout kill that later call is ignored by the job.
        if (error == QProcess::FailedToStart)
            job->finish(Result());
    });
    QObject::connect(limit, &QTimer::timeout, job, [job, process] {
        Result result;
        result.started = true;
        result.timedOut = true;
        // Output is taken before the kill.
        result.output = process->readAllStandardOutput();
        process->kill();
        job->finish(result);
    });
    process->setProgram(program);
    process->setArguments(arguments);
    // A failed start is reported from the event loop, after the caller connected.
    process->start();
    limit->start(timeoutMs);
    return job;
}

bool CommandRunner::startDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

qint64 CommandRunner::startChild(const QString& program, const QStringList& arguments)
{
    qint64 pid = -1;
    if (!QProcess::startDetached(program, arguments, QString(), &pid))
        return -1;
    return pid;
}

bool CommandRunner::isProgramProcess(qint64 pid, const QString& program)
{
    // Rejects -1 from a failed startChild() and other non-positive pids.
    if (pid <= 0)
        return false;
    const QString process = QStringLiteral("/proc/") + QString::number(pid);
    const QFileInfo entry(process);
    // A pid now reused by another user's process does not match.
    if (!entry.exists() || entry.ownerId() != uint(geteuid()))
        return false;
    QString running = QFileInfo(process + QStringLiteral("/exe")).symLinkTarget();
    // A program file replaced since the start shows as deleted; it is still
    // the same program.
    const QString deleted = QStringLiteral(" (deleted)");
    if (running.endsWith(deleted))
        running.chop(deleted.size());
    // Both the canonical and the plain absolute path match, so a program named through a symlink
    // is still recognised; the empty check keeps an unreadable link from matching a program whose
    // canonical path is empty.
    const QString wanted = QFileInfo(program).canonicalFilePath();
    return !running.isEmpty() && (running == wanted || running == QFileInfo(program).absoluteFilePath());
}

bool CommandRunner::stopProgramProcess(qint64 pid, const QString& program)
{
    if (!isProgramProcess(pid, program))
        return false;
    return ::kill(pid_t(pid), SIGTERM) == 0;
}

bool CommandRunner::killProgramProcess(qint64 pid, const QString& program)
{
    if (!isProgramProcess(pid, program))
        return false;
    return ::kill(pid_t(pid), SIGKILL) == 0;
}

CommandRunner& CommandRunner::instance()
{
    static CommandRunner real;
    return g_override ? *g_override : real;
}

CommandRunner* CommandRunner::setInstance(CommandRunner* runner)
{
    // The previous override is returned so the caller can put it back.
    CommandRunner* previous = g_override;
    g_override = runner;
    return previous;
}
