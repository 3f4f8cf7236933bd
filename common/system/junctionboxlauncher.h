#pragma once

#include <QString>
#include <QStringList>

// Starts the junction-box program from the display and stops it again, by
// the process id it started, never by name: another user's program, or
// another program of the same name, is never touched. The id is kept in a
// file, so that a junction box left running by an earlier display run is
// stopped before a new one starts.
class JunctionBoxLauncher
{
public:
    JunctionBoxLauncher();

    // Stops the junction box an earlier run left, if it still runs.
    void stopLeftover();
    bool start();
    // Stops the junction box this launcher started.
    void stop();

    qint64 pid() const { return m_pid; }
    QString program() const { return m_program; }
    // The board's platform arguments; without them when the environment
    // names the platform, which the child then inherits.
    static QStringList arguments();
    static QString pidFilePath();

private:
    void writePidFile() const;
    static qint64 readPidFile();
    void waitUntilEnded(qint64 pid) const;

    QString m_program;
    qint64 m_pid = -1;
};
