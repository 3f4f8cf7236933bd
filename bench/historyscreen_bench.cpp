// The history page of the display with a full day of history: 8640 points
// (one every 10 s) and a mark every 10 minutes. Measures, on the GUI thread:
// opening the page (building it, loading the day into graph and table,
// showing and painting it), switching to the table, one redraw of the graph
// at 24 hours and at 1 hour, and a rebuild of graph and table after the
// history changed as a whole. Reports the median of several runs, wall time
// and this thread's CPU time.
// Run: QT_QPA_PLATFORM=offscreen build/<dir>/bench/bench_historyscreen

#include "benchtiming.h"

#include "binding/esdatainfoclass.h"
#include "logging/basichistorypoint.h"
#include "logging/historylogger.h"
#include "setup/eshistorymodel.h"
#include "setup/eshistoryscreen.h"
#include "setup/eshistorywidget.h"
#include "system/systeminformation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <vector>

namespace {
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// Keel and surface depths are derived from the one depth (1.5 m less, 2 m more); the drawing time
// is set equal to the point time.
BasicHistoryPoint point(const QDateTime& time, float depth, const QString& mark = QString())
{
    HistoryDepthData depths;
    depths.belowTransducer = depth;
    depths.belowKeel = depth - 1.5f;
    depths.belowSurface = depth + 2.0f;
    BasicHistoryPoint p(time, 0, depths, HistoryMarkData(mark), HistoryPositionData(), HistorySpeedData(),
                        HistorySignalPropertiesData());
    p.drawingDateTime = time;
    return p;
}

// Point i comes 10 * i seconds after the first; every twentieth is invalid, and the others ramp up
// from 40 m over 720 points (two hours), e.g. i = 360 gives 50.0 m.
void fillDay(HistoryLogger& logger)
{
    const QDateTime first(QDate(2026, 12, 12), QTime(14, 20), Qt::UTC);
    const QStringList marks{"Alarm Shallow", "Range 100 m auto", "Manual mark", "Warn Deep", "Gain 5 auto"};
    for (int i = 0; i < HistoryLogger::kDayPoints; ++i) {
        const QDateTime time = first.addSecs(10LL * i);
        // Every twentieth point invalid, as when the bottom is lost.
        const float depth = i % 20 == 0 ? kHistoryInvalidValue : 40.0f + 20.0f * float(i % 720) / 720.0f;
        logger.addPoint(point(time, depth));
        // After every sixtieth point, a marked point 5 s later is added, its text cycling through
        // the five marks: i = 59 gets "Alarm Shallow", i = 119 gets "Range 100 m auto".
        if (i % 60 == 59)
            logger.addPoint(point(time.addSecs(5), depth, marks.at((i / 60) % marks.size())));
    }
}

struct Samples
{
    std::vector<double> wall;
    std::vector<double> cpu;
};

// Both clocks bracket step(); wall time includes waiting and other threads, while the CPU figure
// counts this thread only.
void measure(Samples& samples, const std::function<void()>& step)
{
    QElapsedTimer wall;
    const double cpu = BenchTiming::threadMicros();
    wall.start();
    step();
    samples.wall.push_back(double(wall.nsecsElapsed()) / 1e3);
    samples.cpu.push_back(BenchTiming::threadMicros() - cpu);
}

// Reports the medians of both clocks, with the wall mean beside them.
void report(const char* what, const Samples& samples)
{
    const BenchTiming::Timing wall = BenchTiming::summarise(samples.wall);
    const BenchTiming::Timing cpu = BenchTiming::summarise(samples.cpu);
    std::printf("%-40s median %8.1f ms wall  %8.1f ms CPU   (mean %.1f ms wall, %d runs)\n", what,
                wall.median / 1e3, cpu.median / 1e3, wall.mean / 1e3, int(samples.wall.size()));
}
} // namespace

int main(int argc, char** argv)
{
    SystemInformation::selectRole(SystemInformation::Role::Display);
    QTemporaryDir root;
    qputenv("ES_ROOT", root.path().toUtf8());
    qInstallMessageHandler(quiet);
    QApplication app(argc, argv);
    // Created before any widget is built.
    ESDataInfoClass::instance();

    // One logger serves every run, so the day is filled only once.
    HistoryLogger logger(0, true, QStringLiteral("/opt/history/ch1"));
    fillDay(logger);

    const int runs = 15;
    Samples open, table, redraw24, redraw1, rebuild;
    for (int run = 0; run < runs; ++run) {
        // A new window for each run; it and the screen, its child, are destroyed at the end of the
        // iteration, so each open starts from scratch.
        QWidget window;
        window.resize(800, 480);
        ESHistoryScreen* screen = nullptr;
        measure(open, [&] {
            screen = new ESHistoryScreen(&window);
            screen->move(0, 32);
            screen->tableModel()->setHistoryLogger(&logger);
            screen->graph(0)->setHistoryLogger(&logger);
            window.show();
            window.repaint();
            QCoreApplication::processEvents();
        });
        // Looked up by object name; findChild returns null if no such button exists.
        auto* table_button = screen->findChild<QPushButton*>(QStringLiteral("page_table_btn"));
        auto* graph_button = screen->findChild<QPushButton*>(QStringLiteral("page_graph_btn"));
        measure(table, [&] {
            screen->navigationButtonClicked(table_button);
            window.repaint();
        });
        // Back to the graph page, untimed, so that the redraws measure the graph.
        screen->navigationButtonClicked(graph_button);
        window.repaint();
        ESHistoryWidget* graph = screen->graph(0);
        measure(redraw24, [&] {
            graph->updateImage();
            graph->repaint();
        });
        // Zooms in as far as allowed; that narrowest span is the one reported as 1 h.
        while (graph->isZoomInAvailable())
            graph->zoomIn();
        measure(redraw1, [&] {
            graph->updateImage();
            graph->repaint();
        });
        // Back to the widest span before the rebuild, so every run starts its measurements in the
        // same state.
        while (graph->isZoomOutAvailable())
            graph->zoomOut();
        measure(rebuild, [&] {
            // The signal is emitted directly to make the graph and table reload the whole day.
            emit logger.completeHistoryChanged();
            window.repaint();
        });
        // Expects one table row per six points and one graph depth per point; otherwise the
        // program stops with exit code 1 before any report.
        if (screen->tableModel()->plainRowCount() != HistoryLogger::kDayPoints / 6
            || graph->transducerDepths().size() != HistoryLogger::kDayPoints) {
            std::printf("history not loaded\n");
            return 1;
        }
    }
    std::printf("history of %d points, %d table rows\n", logger.getHistorySize(), HistoryLogger::kDayPoints / 6 + 144);
    report("open page with 24 h history", open);
    report("switch to the table", table);
    report("redraw graph, 24 h span", redraw24);
    report("redraw graph, 1 h span", redraw1);
    report("rebuild graph and table (whole day)", rebuild);
    return 0;
}
