// Microseconds per 2500-sample ping through clamping, Kalman filter, noise
// level and removal, TVG and bottom detection: once over a held bottom and
// once while a lost bottom is searched. Then the rate at which seeded
// synthetic pings give their bottom within 2 samples, 10,000 pings per SNR,
// with the errors in samples before and after the raw-data border search.
// Run on one core: taskset -c 3 build/rel/bench/bench_processing

#include "benchtiming.h"
#include "settings/esdataclass.h"
#include "syntheticping.h"
#include "system/systeminformation.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>

namespace {

using BenchTiming::Timing;
using BenchTiming::threadMicros;


Timing timePings(const std::vector<std::vector<unsigned short>>& pings, int rounds)
{
    BottomDetection detector;
    NoiseDetection noise;
    SyntheticPing::Parameters parameters;
    parameters.tvg = 20.0f;
    std::vector<unsigned int> samples;
    std::vector<unsigned int> processed;
    std::vector<double> micros;
    for (int round = 0; round < rounds; ++round) {
        for (const std::vector<unsigned short>& ping : pings) {
            const double start = threadMicros();
            SyntheticPing::process(detector, noise, ping, parameters, samples, processed);
            const double end = threadMicros();
            if (round > 0) // the first round warms caches and tracks
                micros.push_back(end - start);
        }
    }
    return BenchTiming::summarise(micros);
}


void printErrors(const std::map<int, int>& errors)
{
    for (const auto& error : errors) {
        if (error.first == SyntheticPing::Rate::kNoBottom)
            std::printf(" none x%d", error.second);
        else
            std::printf(" %+d x%d", error.first, error.second);
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    SystemInformation::selectRole(SystemInformation::Role::JunctionBox);
    QTemporaryDir root;
    qputenv("ES_ROOT", root.path().toUtf8());
    QCoreApplication app(argc, argv);
    ESDataClass::instance();

    const Timing found = timePings(SyntheticPing::series(1500, 200), 11);
    const Timing lost = timePings(SyntheticPing::series(-1, 200), 11);
    std::printf("found bottom: %.1f us per ping (median %.1f, 99th percentile %.1f)\n", found.mean, found.median,
                found.p99);
    std::printf("lost bottom search: %.1f us per ping (median %.1f, 99th percentile %.1f)\n", lost.mean, lost.median,
                lost.p99);

    // SNRs in dB from the arguments, 10, 6 and 3 by default.
    std::vector<double> snrs{10.0, 6.0, 3.0};
    if (argc > 1) {
        snrs.clear();
        for (int i = 1; i < argc; ++i)
            snrs.push_back(std::atof(argv[i]));
    }
    for (double snr : snrs) {
        const SyntheticPing::Rate rate = SyntheticPing::detectionRate(snr, 100, 100, 10, 27u);
        std::printf("%4.1f dB: bottom within 2 samples in %d of %d pings (%.2f %%); errors:", snr, rate.within,
                    rate.measured, rate.percent());
        printErrors(rate.errors);
        std::printf("      before the raw-data border search:");
        printErrors(rate.beforeRawBorder);
    }
    return 0;
}
