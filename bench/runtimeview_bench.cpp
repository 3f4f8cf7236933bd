// The display side of the live echogram: two channel views, each the full
// echogram area of a 800 x 480 screen (800 x 447), fed one column a second
// through the display's echogram buffers. Reports the CPU time of the whole
// process (view thread, both rendering threads, painting) per column, as a
// share of one core at one column a second, and the time of one full repaint
// of a view from a full buffer.
// Run: QT_QPA_PLATFORM=offscreen build/<dir>/bench/bench_runtimeview

#include "benchtiming.h"

#include "binding/esdatainfoclass.h"
#include "echogram/echogramrenderer.h"
#include "echogram/multiplees_transducersbuffer.h"
#include "screens/singlees_transducerruntimewidget.h"
#include "settings/esdataclass.h"
#include "settings/esruntime.h"
#include "system/systeminformation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <ctime>
#include <vector>

namespace {
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

double processMicros()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

QByteArray column(int step, int bottom)
{
    QByteArray samples(500, char(30));
    for (int y = 0; y < 500; ++y)
        samples[y] = char(y < bottom ? (y * 7 + step * 3) % 90 : (y < bottom + 8 ? 250 : 160));
    return samples;
}

// Waits (processing events) until `count` reaches `target`; false after 5 s.
bool waitFor(const int& count, int target)
{
    QElapsedTimer timer;
    timer.start();
    // Sleeps between looks, so that waiting for the rendering threads costs
    // no CPU time of its own.
    while (count < target && timer.elapsed() < 5000) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    QCoreApplication::processEvents();
    return count >= target;
}

void report(const char* what, const BenchTiming::Timing& t, int runs)
{
    std::printf("%-44s mean %9.1f us  median %9.1f us  p99 %9.1f us  (%d runs)\n", what, t.mean, t.median, t.p99,
                runs);
}
} // namespace

int main(int argc, char** argv)
{
    SystemInformation::selectRole(SystemInformation::Role::Display);
    QTemporaryDir root;
    qputenv("ES_ROOT", root.path().toUtf8());
    qInstallMessageHandler(quiet);
    QApplication app(argc, argv);

    ESDataInfoClass::instance();
    MultipleES_TransducersBuffer* buffers = ESDataClass::instance()->getChannels_data();
    qint64 clock = 0;
    buffers->setClock([&clock] { return clock; });
    ESRuntime* runtime = ESDataClass::instance()->getESRuntime();

    QWidget screens[2];
    SingleES_TransducerRuntimeWidget* views[2];
    int rendered = 0;
    for (int i = 0; i < 2; ++i) {
        screens[i].resize(800, 480);
        views[i] = new SingleES_TransducerRuntimeWidget(i == 0 ? QStringLiteral("A") : QStringLiteral("B"), i,
                                                        &screens[i]);
        views[i]->setGeometry(0, 33, 800, 447);
        views[i]->setEchogramSource(i);
        views[i]->slotChangeDepthRange(3); // 50 m
        QObject::connect(views[i]->renderer(), &EchogramRenderer::renderedImage, &app, [&rendered] { ++rendered; });
        screens[i].show();
    }
    QCoreApplication::processEvents();

    // Fill the "10 min" buffers (600 columns) before measuring.
    int step = 0;
    for (; step < 600; ++step) {
        clock += 1000;
        buffers->addData(column(step, 200), QStringLiteral("DataType=Ech,13-12-2026,09-00-00-000,20.0,0,0,50,0,0,0,0,0,0,0,0,0,0,0"), 0);
    }
    waitFor(rendered, 1);
    QCoreApplication::processEvents();

    const int columns = 300;
    std::vector<double> column_times;
    for (int i = 0; i < columns; ++i, ++step) {
        const double depth = 20.0 + (i % 40) * 0.1;
        runtime->setPropertyValid(QStringLiteral("DepthTransducerCh1"), true);
        runtime->setDepthTransducerCh1(depth);
        const int target = rendered + 2;
        const double start = processMicros();
        clock += 1000;
        buffers->addData(column(step, int(depth * 10)),
                         QStringLiteral("DataType=Ech,13-12-2026,09-00-00-000,%1,0,0,50,0,0,0,0,0,0,0,0,0,0,0").arg(depth),
                         0);
        if (!waitFor(rendered, target)) {
            std::printf("rendering stalled at column %d\n", i);
            return 1;
        }
        column_times.push_back(processMicros() - start);
    }
    const BenchTiming::Timing per_column = BenchTiming::summarise(column_times);
    report("one column into two views (process CPU)", per_column, columns);
    std::printf("%-44s %.2f %% of one core at one column a second\n", "share of one core", per_column.mean / 1e4);

    const int repaints = 50;
    std::vector<double> repaint_times;
    for (int i = 0; i < repaints; ++i) {
        const int target = rendered + 1;
        const double start = processMicros();
        views[0]->renderer()->renderEntireImage(views[0]->buffer(), true);
        if (!waitFor(rendered, target))
            break;
        repaint_times.push_back(processMicros() - start);
    }
    report("full repaint of one 800x447 view (CPU)", BenchTiming::summarise(repaint_times), int(repaint_times.size()));
    return 0;
}
