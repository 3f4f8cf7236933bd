#include "recordingcommandrunner.h"

#include <QDebug>

RecordingCommandRunner::RecordingCommandRunner()
    : m_previous(CommandRunner::setInstance(this))
{
}

RecordingCommandRunner::~RecordingCommandRunner()
{
    CommandRunner::setInstance(m_previous);
}

CommandRunner::Result RecordingCommandRunner::run(const QString& program, const QStringList& arguments, int)
{
    calls.append({program, arguments, false});
    return nextResult;
}

bool RecordingCommandRunner::startDetached(const QString& program, const QStringList& arguments)
{
    calls.append({program, arguments, true});
    return detachedStarts;
}

bool GuardedCommandRunner::allowed(const QString& program)
{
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

bool GuardedCommandRunner::startDetached(const QString& program, const QStringList& arguments)
{
    qWarning().noquote() << "Test refused to start a real command:" << program << arguments.join(' ');
    return false;
}
