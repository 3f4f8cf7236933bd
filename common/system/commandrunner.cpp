#include "commandrunner.h"

#include <QProcess>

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
