#include "threadedfilewriter.h"

#include <QDebug>
#include <QFile>
#include <QFutureInterface>
#include <QSaveFile>
#include <QThreadPool>

namespace {
void writeWholeFile(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qDebug().noquote() << "Error: " + file.errorString();
        return;
    }
    file.write(text.toUtf8());
    if (!file.commit())
        qDebug().noquote() << "Error: " + file.errorString();
}
} // namespace

ThreadedFileWriter::ThreadedFileWriter(QObject* parent)
    : QObject(parent)
{
    connect(&m_watcher, &QFutureWatcher<void>::finished, this, &ThreadedFileWriter::writingToFileFinished);
}

void ThreadedFileWriter::clearBuffer()
{
    m_buffer.clear();
    m_linesCount = 0;
}

bool ThreadedFileWriter::addLineToBuffer(QString line)
{
    if (!m_loopLogging && maxLinesCountReached())
        return false;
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
    const int nul = content.indexOf('\0');
    if (nul >= 0)
        content.truncate(nul);
    m_buffer = QString::fromUtf8(content);
    m_linesCount = m_buffer.count(QLatin1Char('\n'));
    dropLinesAboveLimit();
}

void ThreadedFileWriter::writeToFile()
{
    requestWrite(m_filePath, m_buffer);
}

void ThreadedFileWriter::requestWrite(const QString& path, const QString& text)
{
    qDebug() << "Write 0";
    if (!m_watcher.isFinished()) {
        m_pendingWrites.insert(path, text);
        return;
    }
    // A newer text for the path supersedes one still waiting.
    m_pendingWrites.remove(path);
    QFutureInterface<void> job;
    job.reportStarted();
    m_watcher.setFuture(job.future());
    QThreadPool::globalInstance()->start([job, path, text]() mutable {
        writeWholeFile(path, text);
        job.reportFinished();
    });
}

void ThreadedFileWriter::writingToFileFinished()
{
    if (m_pendingWrites.isEmpty())
        return;
    auto first = m_pendingWrites.begin();
    const QString path = first.key();
    const QString text = first.value();
    m_pendingWrites.erase(first);
    requestWrite(path, text);
}
