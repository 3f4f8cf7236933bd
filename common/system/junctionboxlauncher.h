#pragma once

#include <QString>
#include <QStringList>

// Starts the junction-box program from the display and stops it again, by
// the process id it started, never by name: another user's program, or
// another program of the same name, is never touched. The id is kept in a
// file, so that a junction box left running by an earlier display run is
// stopped before a new one starts. One that does not end when asked, within
// the time its own end may take, is killed; while one still runs, no second
// one is started.
class JunctionBoxLauncher
{
public:
    JunctionBoxLauncher();

    // Stops the junction box an earlier run left, if it still runs; false
    // when it could not be ended (its id stays in the file).
    bool stopLeftover();
    // Refuses while a junction box (this launcher's or a leftover) still runs.
    bool start();
    // Stops the junction box this launcher started.
    void stop();

    qint64 pid() const { return m_pid; }
    // How long a junction box asked to end is waited for before the kill;
    // tests shorten it.
    void setStopWaitMs(int ms) { m_stopWaitMs = ms; }
    QString program() const { return m_program; }
    // The board's platform arguments; without them when the environment
    // names the platform, which the child then inherits.
    static QStringList arguments();
    static QString pidFilePath();

private:
    void writePidFile() const;
    static qint64 readPidFile();
    // Asks the process to end, kills it when it does not; true once it is gone.
    bool end(qint64 pid) const;
    bool waitUntilEnded(qint64 pid, int timeoutMs) const;

    QString m_program;
    qint64 m_pid = -1;
    int m_stopWaitMs;
};
