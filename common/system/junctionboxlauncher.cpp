#include "junctionboxlauncher.h"

#include "commandrunner.h"
#include "rootpath.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSaveFile>
#include <QThread>

namespace {
// A junction box needs well under this to close its sockets and ports.
const int kLeftoverStopMs = 5000;
}

JunctionBoxLauncher::JunctionBoxLauncher()
    : m_program(RootPath::resolve(QStringLiteral("/opt/keelbox")))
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

void JunctionBoxLauncher::stopLeftover()
{
    const qint64 leftover = readPidFile();
    if (leftover > 0 && CommandRunner::instance().stopProgramProcess(leftover, m_program)) {
        qDebug() << "Stopping the junction box left running, process" << leftover;
        waitUntilEnded(leftover);
    }
    QFile::remove(pidFilePath());
}

bool JunctionBoxLauncher::start()
{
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
    CommandRunner::instance().stopProgramProcess(m_pid, m_program);
    m_pid = -1;
    QFile::remove(pidFilePath());
}

void JunctionBoxLauncher::writePidFile() const
{
    QDir().mkpath(QFileInfo(pidFilePath()).absolutePath());
    QSaveFile file(pidFilePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::number(m_pid)) < 0 || !file.commit())
        qDebug().noquote() << "Could not keep the junction box's process id in " + pidFilePath();
}

qint64 JunctionBoxLauncher::readPidFile()
{
    QFile file(pidFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const qint64 pid = file.readAll().trimmed().toLongLong(&ok);
    return ok ? pid : -1;
}

void JunctionBoxLauncher::waitUntilEnded(qint64 pid) const
{
    QDeadlineTimer deadline(kLeftoverStopMs);
    while (CommandRunner::instance().isProgramProcess(pid, m_program) && !deadline.hasExpired())
        QThread::msleep(50);
}
