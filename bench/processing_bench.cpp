// Microseconds per 2500-sample ping through clamping, Kalman filter, noise
// level and removal, TVG and bottom detection: once over a held bottom and
// once while a lost bottom is searched. Then the rate at which seeded
// synthetic pings give their bottom within 2 samples, 10,000 pings per SNR.
// Run on one core: taskset -c 3 build/rel/bench/bench_processing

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

// CPU time of this thread: a shared, loaded machine then does not count the
// time in which other processes ran.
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

} // namespace

int main(int argc, char** argv)
{
    SystemInformation::selectRole(SystemInformation::Role::JunctionBox);
    QTemporaryDir root;
    qputenv("ES_ROOT", root.path().toUtf8());
    QCoreApplication app(argc, argv);
    ESDataClass::instance();

    const Timing found = timePings(makePings(1500, 200), 11);
    const Timing lost = timePings(makePings(-1, 200), 11);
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
        for (const auto& error : rate.errors) {
            if (error.first == SyntheticPing::Rate::kNoBottom)
                std::printf(" none x%d", error.second);
            else
                std::printf(" %+d x%d", error.first, error.second);
        }
        std::printf("\n");
    }
    return 0;
}
