/*
 * Writes files on the thread pool one job at a time and holds later requests by path until the
 * running job ends. A QFutureWatcher tells the owner's thread when a job is done, and
 * writingToFileFinished() then starts the next held write. The same class also keeps a line buffer
 * that can be reloaded from m_filePath and written back through the same queue. A single-shot
 * timer marks a job as overdue so that held writes are reported once. finishWrites() and
 * finishWritesTo() block the caller and write held texts on the calling thread.
 */
#include "threadedfilewriter.h"

#include "pooljob.h"

#include <QDebug>
#include <QFile>
#include <QFutureInterface>
#include <QSaveFile>

namespace {
// A whole setup file or log takes well under a second, and a few seconds on
// a slow stick (2 s a flush); a job still running after this has hung.
const int kOverdueMs = 10000;

// QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed write
// leaves the old file in place; errors are only logged.
void writeWholeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qDebug().noquote() << "Error: " + path + ": " + file.errorString();
        return;
    }
    file.write(bytes);
    if (!file.commit())
        qDebug().noquote() << "Error: " + path + ": " + file.errorString();
}
} // namespace

ThreadedFileWriter::ThreadedFileWriter(QObject* parent)
    : QObject(parent)
    , m_overdueTimer(this)
{
    connect(&m_watcher, &QFutureWatcher<void>::finished, this, &ThreadedFileWriter::writingToFileFinished);
    // One shot per job, restarted by requestWrite() and stopped when the job finishes.
    m_overdueTimer.setSingleShot(true);
    m_overdueTimer.setInterval(kOverdueMs);
    connect(&m_overdueTimer, &QTimer::timeout, this, &ThreadedFileWriter::jobOverdue);
}

void ThreadedFileWriter::clearBuffer()
{
    m_buffer.clear();
    m_linesCount = 0;
}

bool ThreadedFileWriter::addLineToBuffer(QString line)
{
    // Without loop logging, a full buffer refuses new lines; with it, the oldest lines are dropped
    // instead.
    if (!m_loopLogging && maxLinesCountReached())
        return false;
    // Embedded CR and LF are replaced, so each entry is one line and m_linesCount equals the
    // buffer's newline count.
    line.replace(QLatin1Char('\r'), QLatin1String("<CR>"));
    line.replace(QLatin1Char('\n'), QLatin1String("<LF>"));
    m_buffer += line + QLatin1Char('\n');
    ++m_linesCount;
    dropLinesAboveLimit();
    return true;
}

void ThreadedFileWriter::dropLinesAboveLimit()
{
    while (m_linesCount > m_maxLinesCount) {
        m_buffer.remove(0, m_buffer.indexOf(QLatin1Char('\n')) + 1);
        --m_linesCount;
    }
}

void ThreadedFileWriter::readFromFile()
{
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray content = file.readAll();
    // Stops at the first NUL byte, so any bytes after it are ignored.
    const int nul = content.indexOf('\0');
    if (nul >= 0)
        content.truncate(nul);
    m_buffer = QString::fromUtf8(content);
    m_linesCount = m_buffer.count(QLatin1Char('\n'));
    // A file longer than the limit loses its oldest lines.
    dropLinesAboveLimit();
}

void ThreadedFileWriter::writeToFile()
{
    requestWrite(m_filePath, m_buffer.toUtf8());
}

void ThreadedFileWriter::writeWhole(const QString& path, const QByteArray& bytes)
{
    requestWrite(path, bytes);
}

void ThreadedFileWriter::finishWrites()
{
    // Waits for the running job, then writes every held text on this thread.
    m_watcher.waitForFinished();
    while (!m_pendingWrites.isEmpty()) {
        auto first = m_pendingWrites.begin();
        writeWholeFile(first.key(), first.value());
        m_pendingWrites.erase(first);
    }
}

void ThreadedFileWriter::finishWritesTo(const QString& path)
{
    // Waits only when the running job writes this same path; a job for another path keeps running.
    if (!m_watcher.isFinished() && m_runningPath == path)
        m_watcher.waitForFinished();
    const auto waiting = m_pendingWrites.constFind(path);
    if (waiting == m_pendingWrites.constEnd())
        return;
    const QByteArray bytes = waiting.value();
    m_pendingWrites.remove(path);
    writeWholeFile(path, bytes);
}

void ThreadedFileWriter::requestWrite(const QString& path, const QByteArray& bytes)
{
    // While a job runs, the request is held by path instead of being started.
    if (!m_watcher.isFinished()) {
        m_pendingWrites.insert(path, bytes);
        reportHeldWrites();
        return;
    }
    // A newer text for the path supersedes one still waiting.
    m_pendingWrites.remove(path);
    m_runningPath = path;
    // Each job starts with the overdue state cleared, so it can be reported once.
    m_jobOverdue = false;
    m_overdueReported = false;
    m_overdueTimer.start();
    QFutureInterface<void> job;
    // reportStarted() makes the watcher see an unfinished future until the pool job calls
    // reportFinished().
    job.reportStarted();
    m_watcher.setFuture(job.future());
    // The job, path and bytes are captured by value, so the pool thread touches none of this
    // object's members.
    PoolJob::start([job, path, bytes]() mutable {
        writeWholeFile(path, bytes);
        job.reportFinished();
    });
}

void ThreadedFileWriter::jobOverdue()
{
    // The timeout counts as overdue only if the job has not finished yet.
    m_jobOverdue = !m_watcher.isFinished();
    reportHeldWrites();
}

void ThreadedFileWriter::reportHeldWrites()
{
    // Once per job: a disk that hangs must not fill the log.
    if (!m_jobOverdue || m_overdueReported || m_pendingWrites.isEmpty())
        return;
    m_overdueReported = true;
    // With the 10000 ms interval, the message reads "10 s".
    qWarning().noquote() << QStringLiteral("Writing %1 has not finished after %2 s; %3 later writes wait")
                                .arg(m_runningPath)
                                .arg(m_overdueTimer.interval() / 1000.0)
                                .arg(m_pendingWrites.size());
}

void ThreadedFileWriter::writingToFileFinished()
{
    m_overdueTimer.stop();
    m_jobOverdue = false;
    if (m_pendingWrites.isEmpty())
        return;
    // Starting the next held write from here chains the jobs until nothing is held.
    auto first = m_pendingWrites.begin();
    const QString path = first.key();
    const QByteArray bytes = first.value();
    m_pendingWrites.erase(first);
    requestWrite(path, bytes);
}
