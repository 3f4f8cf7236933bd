// Microseconds per 2500-sample ping through the data sender's whole per-ping
// chain (clamping, gain, Kalman filter, noise level and removal, TVG, bottom
// detection, statistics, reduced echo), over a held bottom and while a lost
// bottom is searched; and the time of one publishing tick.
// Run on one core: taskset -c 3 build/rel/bench/bench_datasender

#include "benchtiming.h"
#include "datasenderfixture.h"
#include "syntheticping.h"
#include "system/systeminformation.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

using BenchTiming::Timing;
using BenchTiming::summarise;
using BenchTiming::threadMicros;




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
    const Timing found = timeChain(SyntheticPing::series(1500, 200), 11, tickFound);
    const Timing lost = timeChain(SyntheticPing::series(-1, 200), 11, tickLost);
    std::printf("per-ping chain, bottom held: %.1f us per ping (median %.1f, 99th percentile %.1f)\n", found.mean,
                found.median, found.p99);
    std::printf("per-ping chain, bottom lost: %.1f us per ping (median %.1f, 99th percentile %.1f)\n", lost.mean,
                lost.median, lost.p99);
    std::printf("publishing tick: %.1f us (bottom held), %.1f us (bottom lost)\n", tickFound, tickLost);
    return 0;
}
