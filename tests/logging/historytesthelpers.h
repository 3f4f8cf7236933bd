#pragma once

#include "logging/basichistorypoint.h"
#include "logging/historyfile.h"
#include "logging/historylogger.h"
#include "system/rootpath.h"
#include "testhelpers.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QMutex>
#include <QThreadPool>

// Helpers of the history tests: points at 10 s steps, files read and written
// under the test's root prefix, and waiting for a logger's save jobs.
namespace HistoryTest {

inline QDateTime baseTime()
{
    return QDateTime(QDate(2024, 3, 5), QTime(12, 0), Qt::UTC);
}

inline BasicHistoryPoint point(const QDateTime& time, float depth = 12.5f, const QString& mark = QString())
{
    HistoryDepthData depths;
    depths.belowTransducer = depth;
    depths.belowKeel = depth - 2.0f;
    depths.belowSurface = depth + 2.0f;
    return BasicHistoryPoint(time, 0, depths, HistoryMarkData(mark), HistoryPositionData(), HistorySpeedData(),
                             HistorySignalPropertiesData());
}

// count unmarked points 10 s apart from baseTime() + startStep * 10 s.
inline QList<BasicHistoryPoint> steps(int count, int startStep = 0)
{
    QList<BasicHistoryPoint> points;
    for (int i = 0; i < count; ++i)
        points.append(point(baseTime().addSecs(10 * (startStep + i)), float(startStep + i)));
    return points;
}

inline QByteArray fileBytes(const HistoryFileHeader& header, const QList<BasicHistoryPoint>& points)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    HistoryFile::write(buffer, header, points);
    return bytes;
}

inline HistoryFile::Contents readBytes(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return HistoryFile::read(buffer);
}

inline HistoryFile::Contents readBoard(const QString& boardPath)
{
    HistoryFile::Contents contents;
    contents.error = HistoryFileHeader_Truncated;
    HistoryFile::load(RootPath::resolve(boardPath), contents);
    return contents;
}

inline bool saveBoard(const QString& boardPath, const QList<BasicHistoryPoint>& points)
{
    QDir().mkpath(QFileInfo(RootPath::resolve(boardPath)).absolutePath());
    return HistoryFile::save(RootPath::resolve(boardPath), HistoryFileHeader(1, 0), points);
}

// Runs the event loop until the logger has no save running or waiting.
inline bool waitForSaves(const HistoryLogger& logger)
{
    QElapsedTimer limit;
    limit.start();
    while (logger.isSaving() && limit.elapsed() < 10000) {
        QThreadPool::globalInstance()->waitForDone(50);
        QCoreApplication::processEvents();
    }
    return !logger.isSaving();
}

inline bool sameMoment(const QList<BasicHistoryPoint>& a, const QList<BasicHistoryPoint>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i).dateTime != b.at(i).dateTime || a.at(i).mark.text != b.at(i).mark.text)
            return false;
    }
    return true;
}

// Keeps the debug output of the code under test instead of printing it, so
// that a test can look for a log line and thousands of points stay quiet.
class LogCapture
{
public:
    LogCapture()
    {
        current() = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }
    bool contains(const QString& text) const
    {
        QMutexLocker lock(&mutex());
        for (const QString& line : lines) {
            if (line.contains(text))
                return true;
        }
        return false;
    }
    QStringList lines;

private:
    static QMutex& mutex()
    {
        static QMutex lock;
        return lock;
    }
    static LogCapture*& current()
    {
        static LogCapture* capture = nullptr;
        return capture;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        QMutexLocker lock(&mutex());
        if (type == QtDebugMsg && current())
            current()->lines.append(text);
        else if (current() && current()->m_previous)
            current()->m_previous(type, context, text);
    }
    QtMessageHandler m_previous = nullptr;
};

} // namespace HistoryTest
