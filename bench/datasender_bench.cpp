// Microseconds per 2500-sample ping through the data sender's whole per-ping
// chain (clamping, gain, Kalman filter, noise level and removal, TVG, bottom
// detection, statistics, reduced echo), over a held bottom and while a lost
// bottom is searched; and the time of one publishing tick.
// Run on one core: taskset -c 3 build/rel/bench/bench_datasender

#include "datasenderfixture.h"
#include "syntheticping.h"
#include "system/systeminformation.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// CPU time of this thread, so that other processes on a shared machine do
// not count.
double threadMicros()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

struct Timing
{
    double mean = 0.0;
    double median = 0.0;
    double p99 = 0.0;
};

Timing summarise(std::vector<double> micros)
{
    std::sort(micros.begin(), micros.end());
    Timing timing;
    for (double value : micros)
        timing.mean += value;
    timing.mean /= double(micros.size());
    timing.median = micros[micros.size() / 2];
    timing.p99 = micros[micros.size() * 99 / 100];
    return timing;
}

std::vector<std::vector<unsigned short>> makePings(int bottom, int count)
{
    SyntheticPing::Generator generator(42);
    SyntheticPing::Shape shape;
    shape.bottom = bottom;
    std::vector<std::vector<unsigned short>> pings;
    for (int i = 0; i < count; ++i)
        pings.push_back(generator.make(shape));
    return pings;
}

Timing timeChain(const std::vector<std::vector<unsigned short>>& pings, int rounds, double& tickMicros)
{
    DataSenderFixture f;
    std::vector<double> micros;
    std::vector<double> ticks;
    for (int round = 0; round < rounds; ++round) {
        for (const std::vector<unsigned short>& ping : pings) {
            f.clockMs += 500;
            const double start = threadMicros();
            f.sender->measurementFromTransducer(ping, 0);
            const double end = threadMicros();
            f.sender->sendingTimerTimeout();
            const double ticked = threadMicros();
            if (round > 0) { // the first round warms caches and tracks
                micros.push_back(end - start);
                ticks.push_back(ticked - end);
            }
        }
    }
    tickMicros = summarise(ticks).mean;
    return summarise(micros);
}

} // namespace

int main(int argc, char** argv)
{
    SystemInformation::selectRole(SystemInformation::Role::JunctionBox);
    QTemporaryDir root;
    qputenv("ES_ROOT", root.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    ESDataClass::instance();

    double tickFound = 0.0;
    double tickLost = 0.0;
    const Timing found = timeChain(makePings(1500, 200), 11, tickFound);
    const Timing lost = timeChain(makePings(-1, 200), 11, tickLost);
    std::printf("per-ping chain, bottom held: %.1f us per ping (median %.1f, 99th percentile %.1f)\n", found.mean,
                found.median, found.p99);
    std::printf("per-ping chain, bottom lost: %.1f us per ping (median %.1f, 99th percentile %.1f)\n", lost.mean,
                lost.median, lost.p99);
    std::printf("publishing tick: %.1f us (bottom held), %.1f us (bottom lost)\n", tickFound, tickLost);
    return 0;
}
