// Depth history: points per second appended and saved by the junction box's
// history logger, and the time to read back a full 24-hour history file.
// Run: build/<dir>/bench/bench_history

#include "benchtiming.h"

#include "logging/historyfile.h"
#include "logging/historylogger.h"
#include "system/rootpath.h"
#include "system/systeminformation.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThreadPool>

#include <cstdio>
#include <vector>

namespace {
// Passed through RootPath::resolve before use; main points ES_ROOT at a temporary folder first, so
// the files land inside it.
const QString kMain = QStringLiteral("/opt/History/TKA_History_Ch1");

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// Step n gives a point 10 * n seconds after midnight UTC; e.g. step 123: 12.3 m below transducer,
// 10.3 below keel, 14.3 below surface, latitude 58.00123.
BasicHistoryPoint makePoint(int step)
{
    HistoryDepthData depth;
    depth.belowTransducer = 10.0f + float(step % 100) / 10.0f;
    depth.belowKeel = depth.belowTransducer - 2.0f;
    depth.belowSurface = depth.belowTransducer + 2.0f;
    HistoryPositionData position;
    position.latitude = 58.0f + float(step) * 1e-5f;
    position.longitude = 10.0f;
    HistorySpeedData speed;
    speed.gps = 11.5f;
    const QDateTime time = QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::UTC).addSecs(10 * step);
    return BasicHistoryPoint(time, 0, depth, HistoryMarkData(), position, speed, HistorySignalPropertiesData());
}

void waitForSaves(const HistoryLogger& logger)
{
    // Polls until the logger reports no save in progress, waiting up to 10 ms on the global pool
    // and handling events on each turn.
    while (logger.isSaving()) {
        QThreadPool::globalInstance()->waitForDone(10);
        QCoreApplication::processEvents();
    }
}

// Appends points one by one, each followed by its save, as the junction box
// does every 10 s; the history starts full (24 hours).
void appendAndSave()
{
    // Removes and recreates the history folder so each run begins with the same empty folder.
    QDir(RootPath::resolve("/opt/History")).removeRecursively();
    QDir().mkpath(RootPath::resolve("/opt/History"));
    HistoryLogger logger(1, true, kMain);
    for (int step = 0; step < HistoryLogger::kDayPoints; ++step)
        logger.addHistoryData(makePoint(step));
    // The saves from filling the day finish here, outside the timed loop.
    waitForSaves(logger);

    const int points = 3000;
    std::vector<double> micros;
    micros.reserve(points);
    QElapsedTimer total;
    total.start();
    // Each sample covers one append and the wait for its save to end.
    for (int i = 0; i < points; ++i) {
        QElapsedTimer one;
        one.start();
        logger.addHistoryData(makePoint(HistoryLogger::kDayPoints + i));
        waitForSaves(logger);
        micros.push_back(double(one.nsecsElapsed()) / 1e3);
    }
    // The total time, including the per-point timer overhead, gives the points-per-second rate.
    const double seconds = double(total.nsecsElapsed()) / 1e9;
    const BenchTiming::Timing timing = BenchTiming::summarise(micros);
    std::printf("append+save, full 24 h history: %.0f points/s (%d points; per point mean %.0f us, "
                "median %.0f us, p99 %.0f us; every 61st save writes all %d points)\n",
                double(points) / seconds, points, timing.mean, timing.median, timing.p99, logger.getHistorySize());

    // As fast as points come: saves requested while one runs are merged.
    QElapsedTimer burst;
    burst.start();
    // No wait between appends here; only the final wait falls inside the burst time.
    for (int i = 0; i < points; ++i)
        logger.addHistoryData(makePoint(HistoryLogger::kDayPoints + points + i));
    waitForSaves(logger);
    std::printf("append burst (saves merged while one runs): %.0f points/s\n",
                double(points) / (double(burst.nsecsElapsed()) / 1e9));
}

// Writes a full day straight through HistoryFile::save, then times 30 loads of that file.
void readBack()
{
    QList<BasicHistoryPoint> day;
    for (int step = 0; step < HistoryLogger::kDayPoints; ++step)
        day.append(makePoint(step));
    const QString path = RootPath::resolve(kMain);
    HistoryFile::save(path, HistoryFileHeader(1, 0), day);
    std::vector<double> micros;
    for (int run = 0; run < 30; ++run) {
        QElapsedTimer timer;
        timer.start();
        HistoryFile::Contents contents;
        HistoryFile::load(path, contents);
        micros.push_back(double(timer.nsecsElapsed()) / 1e3);
        // A short read is reported, but its time still counts in the figures.
        if (contents.points.size() != day.size())
            std::printf("read back %d points, expected %d\n", contents.points.size(), day.size());
    }
    const BenchTiming::Timing timing = BenchTiming::summarise(micros);
    std::printf("read back a full 24 h file (%d points, %lld bytes): median %.2f ms, mean %.2f ms\n", day.size(),
                QFileInfo(path).size(), timing.median / 1e3, timing.mean / 1e3);
}
}

int main(int argc, char** argv)
{
    SystemInformation::selectRole(SystemInformation::Role::JunctionBox);
    QCoreApplication app(argc, argv);
    // ES_ROOT is set before any path is resolved; root stays alive, and so the folder stays in
    // place, until main returns.
    QTemporaryDir root;
    qputenv("ES_ROOT", root.path().toUtf8());
    qInstallMessageHandler(quiet);
    // appendAndSave runs first; readBack then overwrites the main history file it left.
    appendAndSave();
    readBack();
    return 0;
}
