#pragma once

#include "commandrunner.h"

// Logs every command instead of running it ("Not run: reboot"), and reports
// it as not started. For demonstration and test runs of the programs on a
// development machine, where a reboot, a clock setting or an interface
// command must never reach the machine.
class DryRunCommandRunner : public CommandRunner
{
public:
    Result run(const QString& program, const QStringList& arguments, int timeoutMs = 30000) override;
    CommandJob* start(const QString& program, const QStringList& arguments, int timeoutMs = 30000) override;
    bool startDetached(const QString& program, const QStringList& arguments) override;
    // The system's own programs placed under the private root are started:
    // starting them is the demonstration's job.
    qint64 startChild(const QString& program, const QStringList& arguments) override;

    static QString describe(const QString& program, const QStringList& arguments);
};
