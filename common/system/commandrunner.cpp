#include "commandrunner.h"

#include "commandjob.h"

#include <QProcess>
#include <QTimer>

namespace {
CommandRunner* g_override = nullptr;
}

CommandRunner::Result CommandRunner::run(const QString& program, const QStringList& arguments, int timeoutMs)
{
    Result result;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.start();
    if (!process.waitForStarted())
        return result;
    result.started = true;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
    }
    result.output = process.readAllStandardOutput();
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

CommandJob* CommandRunner::start(const QString& program, const QStringList& arguments, int timeoutMs)
{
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
        if (error == QProcess::FailedToStart)
            job->finish(Result());
    });
    QObject::connect(limit, &QTimer::timeout, job, [job, process] {
        Result result;
        result.started = true;
        result.timedOut = true;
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

CommandRunner& CommandRunner::instance()
{
    static CommandRunner real;
    return g_override ? *g_override : real;
}

CommandRunner* CommandRunner::setInstance(CommandRunner* runner)
{
    CommandRunner* previous = g_override;
    g_override = runner;
    return previous;
}
