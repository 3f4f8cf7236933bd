#include "dryruncommandrunner.h"

#include "commandjob.h"

#include <QDebug>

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
    auto* job = new CommandJob();
    job->finish(Result{});
    return job;
}

bool DryRunCommandRunner::startDetached(const QString& program, const QStringList& arguments)
{
    qInfo().noquote() << describe(program, arguments);
    return false;
}
