#pragma once

#include "system/commandrunner.h"

#include <QList>

// Stands in for the command runner in tests: records every command and runs
// nothing. Installed for the life of the object.
class RecordingCommandRunner : public CommandRunner
{
public:
    struct Call
    {
        QString program;
        QStringList arguments;
        bool detached = false;
    };

    RecordingCommandRunner();
    ~RecordingCommandRunner() override;

    Result run(const QString& program, const QStringList& arguments, int timeoutMs = 30000) override;
    bool startDetached(const QString& program, const QStringList& arguments) override;

    QList<Call> calls;
    // What run() answers.
    Result nextResult{true, 0, QByteArray()};
    bool detachedStarts = true;

private:
    CommandRunner* m_previous = nullptr;
};

// The runner every test program starts with: it runs only harmless programs
// and refuses (and reports) any other, so that no test can reach the machine
// through a command it forgot to replace with RecordingCommandRunner.
class GuardedCommandRunner : public CommandRunner
{
public:
    Result run(const QString& program, const QStringList& arguments, int timeoutMs = 30000) override;
    bool startDetached(const QString& program, const QStringList& arguments) override;
    static bool allowed(const QString& program);
};
