#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class CommandJob;

// The one way the programs start other programs (kill by name, reboot, date,
// interface commands, printing, wget ...): a program and its arguments, never
// a shell string. Tests install a recording fake with setInstance().
class CommandRunner
{
public:
    struct Result
    {
        bool started = false;
        int exitCode = -1;
        QByteArray output;
        // The program ran past its time limit and was killed.
        bool timedOut = false;
    };

    virtual ~CommandRunner() = default;

    // Runs the program to its end (or until the time limit) and returns its
    // exit code and standard output. It blocks the calling thread: the main
    // thread uses start() instead.
    virtual Result run(const QString& program, const QStringList& arguments, int timeoutMs = 30000);
    // Starts the program and returns at once. The job reports its end with
    // CommandJob::finished(), never before the caller is back in the event
    // loop, and kills the program when it runs longer than timeoutMs.
    virtual CommandJob* start(const QString& program, const QStringList& arguments, int timeoutMs = 30000);
    // Starts the program on its own; true when it started.
    virtual bool startDetached(const QString& program, const QStringList& arguments);
    // Starts one of the system's own programs as a process of its own and
    // answers its process id; -1 when it did not start.
    virtual qint64 startChild(const QString& program, const QStringList& arguments);
    // Whether the process runs that program file as this user.
    virtual bool isProgramProcess(qint64 pid, const QString& program);
    // Asks the process to end (SIGTERM) when it runs that program file as
    // this user; true when asked. Another user's process, or a program that
    // only has the same name, is never reached.
    virtual bool stopProgramProcess(qint64 pid, const QString& program);
    // Ends the process at once (SIGKILL), under the same conditions: for a
    // program that did not heed stopProgramProcess.
    virtual bool killProgramProcess(qint64 pid, const QString& program);

    static CommandRunner& instance();
    // Replaces the runner for the whole process (not owned); nullptr restores
    // the real one. Returns the runner that was installed before.
    static CommandRunner* setInstance(CommandRunner* runner);
};
