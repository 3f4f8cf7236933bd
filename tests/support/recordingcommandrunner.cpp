#include "recordingcommandrunner.h"

RecordingCommandRunner::RecordingCommandRunner()
{
    CommandRunner::setInstance(this);
}

RecordingCommandRunner::~RecordingCommandRunner()
{
    CommandRunner::setInstance(nullptr);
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
