/*
 * Copies finished files into the device's logging folder and then deletes the sources. processFile
 * either skips the copy or starts copyWhole as a thread-pool job. The job's result comes back
 * through a QFutureWatcher on this object's thread. Both paths end in finishFile, which emits
 * fileProcessed and schedules the delayed delete.
 */
#include "filelogger.h"

#include "loggingfolder.h"
#include "settings/pooljob.h"
#include "system/rootpath.h"

#include <QDebug>
#include <QFutureInterface>
#include <QFutureWatcher>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>

FileLogger::FileLogger(bool logging_possible, const QString& dev_path, const QString& inter_dev_path,
                       bool logging_on, bool delete_after_processing, int delete_delay_ms, QObject* parent)
    : QObject(parent)
    , m_logging_possible(logging_possible)
    , m_device_path(dev_path)
    , m_inter_device_path(inter_dev_path)
    , m_logging_on(logging_on)
    , m_delete_after_processing(delete_after_processing)
    , m_delete_delay_ms(delete_delay_ms)
{
    setDevice(logging_possible, false, dev_path);
}

void FileLogger::createFullPath()
{
    // Kept as a board path and resolved only when used. The folder is created only while logging
    // is possible.
    m_full_path = m_device_path + m_inter_device_path;
    if (m_logging_possible)
        LoggingFolder::create(RootPath::resolve(m_full_path));
}

void FileLogger::setDevice(bool logging_space_available, bool, const QString& dev_path)
{
    m_device_path = dev_path;
    m_logging_possible = logging_space_available;
    createFullPath();
}

void FileLogger::setInterDevicePath(const QString& path)
{
    m_inter_device_path = path;
    createFullPath();
}

void FileLogger::setLoggingOn(bool logging_on)
{
    m_logging_on = logging_on;
    createFullPath();
}

bool FileLogger::copyWhole(const QString& source, const QString& destination)
{
    // Refuses a destination that already exists. Blocks of 64 KiB go to a QSaveFile; a failed read
    // or a short write cancels it, so commit returns false and nothing appears at the destination.
    if (QFileInfo::exists(destination))
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    while (!in.atEnd()) {
        const QByteArray block = in.read(1 << 16);
        if (block.isEmpty() || out.write(block) != block.size()) {
            out.cancelWriting();
            break;
        }
    }
    return out.commit();
}

void FileLogger::processFile(const QString& src_path, bool log_file)
{
    if (!m_logging_possible || !m_logging_on || !log_file) {
        // Counts as not attempted, so the source is still deleted when deletion after processing
        // is on.
        finishFile(src_path, false, false, QString());
        return;
    }
    const QString destination =
        RootPath::resolve(m_full_path) + QLatin1Char('/') + src_path.section(QLatin1Char('/'), -1);
    // The copy (perhaps to a slow USB stick) is a thread-pool job: the main
    // thread, which publishes the depth, never waits for the disk.
    auto* watcher = new QFutureWatcher<bool>(this);
    QFutureInterface<bool> job;
    // Started before the watcher gets the future, so finished fires only after the pool job
    // reports. The resultCount test guards result() when no result was reported.
    job.reportStarted();
    watcher->setFuture(job.future());
    connect(watcher, &QFutureWatcher<bool>::finished, this, [this, watcher, src_path, destination] {
        const bool copied = watcher->future().resultCount() > 0 && watcher->result();
        watcher->deleteLater();
        qDebug().noquote() << (copied ? "***OK: File logged! Source path: " : "File not logged! Source path: ")
                                  + src_path + "    Destination path: " + destination;
        finishFile(src_path, true, copied, destination);
    });
    PoolJob::start([job, src_path, destination]() mutable {
        const bool copied = copyWhole(src_path, destination);
        job.reportResult(copied);
        job.reportFinished();
    });
}

void FileLogger::finishFile(const QString& src_path, bool attempted, bool copied, const QString& destination)
{
    emit fileProcessed(src_path, copied, destination);
    // A copy that was wanted and failed keeps its only source.
    if (!m_delete_after_processing || (attempted && !copied))
        return;
    // Deletion waits m_delete_delay_ms. Even with 0 it runs later from this object's event loop,
    // after fileProcessed has been emitted.
    QTimer::singleShot(m_delete_delay_ms, this, [src_path]() {
        qDebug().noquote() << "Deleted after processFile: " + src_path;
        QFile::remove(src_path);
    });
}
