#pragma once

#include <QFutureWatcher>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTimer>

// Keeps a text file of at most a given number of lines and writes it without
// blocking the caller: each write of the whole text is a job on the global
// thread pool. While a job runs, later requests wait (at most one per path)
// and are started one by one as jobs finish. The file is UTF-8 both ways.
// Buffer and queue belong to the owner's thread; a job works on its own copies.
// A job that has not finished after a while (a disk that hangs) while later
// writes wait behind it is logged once, with its file.
class ThreadedFileWriter : public QObject
{
    Q_OBJECT
public:
    explicit ThreadedFileWriter(QObject* parent = nullptr);

    void setFilePath(const QString& path) { m_filePath = path; }
    void setMaxLinesCount(int count) { m_maxLinesCount = count; }
    void setLoopLogging(bool loop) { m_loopLogging = loop; }
    bool isLoopLogging() const { return m_loopLogging; }
    int linesCount() const { return m_linesCount; }
    bool maxLinesCountReached() const { return m_linesCount >= m_maxLinesCount; }
    bool isBufferEmpty() const { return m_buffer.isEmpty(); }
    void clearBuffer();

    // Without loop logging a line beyond the limit is refused (false); with it
    // the oldest line is dropped. Line breaks inside the line become <CR>/<LF>.
    bool addLineToBuffer(QString line);
    void readFromFile();
    void writeToFile();
    // Replaces the file at path with the bytes, in a job like writeToFile's.
    void writeWhole(const QString& path, const QByteArray& bytes);
    // Waits for the running job and writes what still waits, on this thread:
    // for the end of the program, when nothing may be lost.
    void finishWrites();
    // The same for one file only: what is written to other files goes on
    // in the background.
    void finishWritesTo(const QString& path);
    // How long a job may run before the writes waiting behind it are told.
    void setOverdueAfterMs(int ms) { m_overdueTimer.setInterval(ms); }

private slots:
    void writingToFileFinished();

private:
    void requestWrite(const QString& path, const QByteArray& bytes);
    void dropLinesAboveLimit();
    void jobOverdue();
    void reportHeldWrites();

    QString m_filePath;
    int m_maxLinesCount = 0;
    int m_linesCount = 0;
    QString m_buffer;
    bool m_loopLogging = false;
    QMap<QString, QByteArray> m_pendingWrites;
    QString m_runningPath;
    QFutureWatcher<void> m_watcher;
    QTimer m_overdueTimer;
    bool m_jobOverdue = false;
    bool m_overdueReported = false;
};
