#pragma once

#include "system/commandrunner.h"

#include <QDeadlineTimer>
#include <QList>
#include <QMap>
#include <QPointer>

#include <condition_variable>
#include <mutex>

class CommandJob;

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
        bool started = false;
        int timeoutMs = 0;
    };

    RecordingCommandRunner();
    ~RecordingCommandRunner() override;

    Result run(const QString& program, const QStringList& arguments, int timeoutMs = 30000) override;
    bool startDetached(const QString& program, const QStringList& arguments) override;
    // Recorded as a detached start; answers the next made-up process id.
    qint64 startChild(const QString& program, const QStringList& arguments) override;
    // The made-up processes of startChild run until they are stopped.
    bool isProgramProcess(qint64 pid, const QString& program) override;
    bool stopProgramProcess(qint64 pid, const QString& program) override;
    // Ends any of the made-up processes, also one in ignoringStop.
    bool killProgramProcess(qint64 pid, const QString& program) override;
    // Records the call; the job ends with nextResult on the next event-loop
    // pass, or, while holdJobs is set, only when the test ends it.
    CommandJob* start(const QString& program, const QStringList& arguments, int timeoutMs = 30000) override;

    // Ends the oldest held job that has not ended yet; false when there is none.
    bool finishHeldJob(const Result& result);
    // The same among the jobs of one program, so that a test can end the job
    // it waits for while the side commands started before it stay held.
    bool finishHeldJob(const Result& result, const QString& program);
    int heldJobCount() const;

    // While set, run() blocks the calling thread as a command that never
    // ends would, until releaseHungRuns() (from any thread) lets it go.
    void setRunsHang(bool hang);
    void releaseHungRuns();

    QList<Call> calls;
    // What run() and start() answer.
    Result nextResult{true, 0, QByteArray()};
    bool detachedStarts = true;
    QList<qint64> runningChildren;
    QList<qint64> stoppedChildren;
    // Made-up processes that take no notice of a stop request (a hung program).
    QList<qint64> ignoringStop;
    // ... and those that not even a kill ends (stuck in the kernel).
    QList<qint64> ignoringKill;
    // Made-up processes that end that many milliseconds after a stop
    // request (a program whose last saves take a slow disk's time).
    QMap<qint64, int> slowToStop;
    QList<qint64> killedChildren;
    qint64 nextChildPid = 4000;
    bool holdJobs = false;

private:
    CommandRunner* m_previous = nullptr;
    QMap<qint64, QDeadlineTimer> m_ending;
    struct HeldJob
    {
        QPointer<CommandJob> job;
        QString program;
    };
    QList<HeldJob> m_held;
    std::mutex m_hangLock;
    std::condition_variable m_hangReleased;
    bool m_runsHang = false;
};

// The runner every test program starts with: it runs only harmless programs
// and refuses (and reports) any other, so that no test can reach the machine
// through a command it forgot to replace with RecordingCommandRunner.
class GuardedCommandRunner : public CommandRunner
{
public:
    Result run(const QString& program, const QStringList& arguments, int timeoutMs = 30000) override;
    bool startDetached(const QString& program, const QStringList& arguments) override;
    qint64 startChild(const QString& program, const QStringList& arguments) override;
    CommandJob* start(const QString& program, const QStringList& arguments, int timeoutMs = 30000) override;
    static bool allowed(const QString& program);
};
