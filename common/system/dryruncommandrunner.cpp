/*
 * Logs each command as "Not run: program arguments" and reports it as not started; startChild
 * alone really starts programs that lie under the private root.
 */
#include "dryruncommandrunner.h"

#include "commandjob.h"

#include "rootpath.h"

#include <QDebug>
#include <QFileInfo>

QString DryRunCommandRunner::describe(const QString& program, const QStringList& arguments)
{
    return QStringLiteral("Not run: ") + (QStringList(program) + arguments).join(QLatin1Char(' '));
}

CommandRunner::Result DryRunCommandRunner::run(const QString& program, const QStringList& arguments, int)
{
    qInfo().noquote() << describe(program, arguments);
    return Result{};
}

CommandJob* DryRunCommandRunner::start(const QString& program, const QStringList& arguments, int)
{
    qInfo().noquote() << describe(program, arguments);
    // The job is finished with a never-started result before it is returned.
    auto* job = new CommandJob();
    job->finish(Result{});
    return job;
}

bool DryRunCommandRunner::startDetached(const QString& program, const QStringList& arguments)
{
    qInfo().noquote() << describe(program, arguments);
    return false;
}

qint64 DryRunCommandRunner::startChild(const QString& program, const QStringList& arguments)
{
    const QString root = RootPath::root();
    const QString path = QFileInfo(program).absoluteFilePath();
    // The added "/" keeps "/opt/demo2" from matching the root "/opt/demo", and an empty root
    // starts nothing.
    if (!root.isEmpty() && path.startsWith(QFileInfo(root).absoluteFilePath() + QLatin1Char('/')))
        return CommandRunner::startChild(program, arguments);
    qInfo().noquote() << describe(program, arguments);
    return -1;
}
