/*
 * Runs the junction-box program as a child of the display and keeps its process id in a file, so
 * that start, stop and a later run's stopLeftover all act on that one process. Every check,
 * request and kill goes through CommandRunner with the program path as well as the id, so an id
 * now held by some other program is left alone. Ending asks first and waits up to m_stopWaitMs,
 * then kills and waits the kill time; the file is removed only once the process is known to be
 * gone.
 */
#include "junctionboxlauncher.h"

#include "commandrunner.h"
#include "endofprogram.h"
#include "rootpath.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSaveFile>
#include <QThread>

JunctionBoxLauncher::JunctionBoxLauncher()
    : m_program(RootPath::resolve(QStringLiteral("/opt/keelbox")))
    , m_stopWaitMs(EndOfProgram::kJunctionBoxStopWaitMs)
{
}

QString JunctionBoxLauncher::pidFilePath()
{
    return RootPath::resolve(QStringLiteral("/opt/keelbox.pid"));
}

QStringList JunctionBoxLauncher::arguments()
{
    if (QProcessEnvironment::systemEnvironment().contains(QStringLiteral("QT_QPA_PLATFORM")))
        return {};
    return {QStringLiteral("-platform"), QStringLiteral("linuxfb"), QStringLiteral("-plugin"), QStringLiteral("tslib")};
}

bool JunctionBoxLauncher::stopLeftover()
{
    const qint64 leftover = readPidFile();
    // A missing or unreadable file gives -1 and skips the check; an id now held by another program
    // is not ended, and the stale file is removed all the same.
    if (leftover > 0 && CommandRunner::instance().isProgramProcess(leftover, m_program)) {
        qDebug() << "Stopping the junction box left running, process" << leftover;
        if (!end(leftover))
            return false;
    }
    QFile::remove(pidFilePath());
    return true;
}

bool JunctionBoxLauncher::start()
{
    // Two junction boxes would share the sockets and the serial ports.
    if (m_pid > 0 && CommandRunner::instance().isProgramProcess(m_pid, m_program)) {
        qDebug() << "Junction box already runs, process" << m_pid;
        return false;
    }
    if (!stopLeftover()) {
        qWarning().noquote() << "Junction box not started: the one left running cannot be ended";
        return false;
    }
    // The id is written only after a successful start, and stopLeftover has already removed any
    // old file, so a failed start leaves no file behind.
    m_pid = CommandRunner::instance().startChild(m_program, arguments());
    if (m_pid <= 0) {
        qDebug().noquote() << "Junction box not started: " + m_program;
        return false;
    }
    writePidFile();
    return true;
}

void JunctionBoxLauncher::stop()
{
    if (m_pid <= 0)
        return;
    const bool ended = end(m_pid);
    // Forgotten even when the process could not be ended, so the next start finds it only through
    // the file that stopLeftover reads.
    m_pid = -1;
    // One that could not be ended is left in the file for the next start.
    if (ended)
        QFile::remove(pidFilePath());
}

bool JunctionBoxLauncher::end(qint64 pid) const
{
    CommandRunner& runner = CommandRunner::instance();
    // Its last saves may take a slow disk's time; a kill would cut them.
    if (runner.stopProgramProcess(pid, m_program) && waitUntilEnded(pid, m_stopWaitMs))
        return true;
    // A failed request or an expired wait is not yet a failure: a process that has ended meanwhile
    // still counts as ended.
    if (!runner.isProgramProcess(pid, m_program))
        return true;
    qWarning() << "Junction box process" << pid << "did not end when asked; killing it";
    if (runner.killProgramProcess(pid, m_program) && waitUntilEnded(pid, EndOfProgram::kJunctionBoxKillWaitMs))
        return true;
    if (!runner.isProgramProcess(pid, m_program))
        return true;
    qWarning() << "Junction box process" << pid << "still runs";
    return false;
}

void JunctionBoxLauncher::writePidFile() const
{
    QDir().mkpath(QFileInfo(pidFilePath()).absolutePath());
    QSaveFile file(pidFilePath());
    // QSaveFile renames its temporary file only on commit, so a reader never sees a half-written
    // id; any failing step only logs.
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::number(m_pid)) < 0 || !file.commit())
        qDebug().noquote() << "Could not keep the junction box's process id in " + pidFilePath();
}

qint64 JunctionBoxLauncher::readPidFile()
{
    QFile file(pidFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    // Trimming drops a trailing newline; an empty or non-numeric file gives -1.
    const qint64 pid = file.readAll().trimmed().toLongLong(&ok);
    return ok ? pid : -1;
}

bool JunctionBoxLauncher::waitUntilEnded(qint64 pid, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    // Polls every 50 ms; the deadline is checked only while the process runs, so one already gone
    // gives true even with a zero timeout.
    while (CommandRunner::instance().isProgramProcess(pid, m_program)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}
