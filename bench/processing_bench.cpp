// Microseconds per 2500-sample ping through clamping, Kalman filter, noise
// level and removal, TVG and bottom detection: once over a held bottom and
// once while a lost bottom is searched. Then the rate at which seeded
// synthetic pings give their bottom within 2 samples, 10,000 pings per SNR,
// with the errors in samples before and after the raw-data border search.
// Last, the rate at which the data sender's own chain at its default
// settings publishes the bottom within 2 samples over seas that mislead it:
// a scattering layer above the bottom, multiples under it, and floors just
// behind the blanking; 2,000 seeded pings per row, each counted once the
// detector has settled (12 pings: two fill its buffers, six build a track,
// four raise the certainty that refinement needs). "wrong": a depth more
// than 2 samples off; "above": of those, the ones shallower than the floor
// (over reverberation, the false shallow depths); "behind": pings whose
// search started behind the echo. BENCH_ERRORS=1 prints the errors in samples;
// BENCH_SEAS=text runs only the seas whose name holds it (same seeds), without
// the timing and the rates before them.
// Run on one core: taskset -c 3 build/rel/bench/bench_processing

#include "benchtiming.h"
#include "chaindetectionrate.h"
#include "settings/esdataclass.h"
#include "syntheticping.h"
#include "system/systeminformation.h"

#include <QApplication>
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

struct SeaRow
{
    const char* name;
    ChainDetection::Sea sea;
    int first; // bottoms drawn from these samples
    int last;
};

ChainDetection::Sea flat(double snrDb)
{
    return [snrDb](int bottom) { return ChainDetection::seaFloor(bottom, snrDb); };
}

// A layer 1.6 m thick, 6 dB under the bottom echo, its top at `percent` of the depth.
ChainDetection::Sea layer(double snrDb, int percent)
{
    return [snrDb, percent](int bottom) {
        SyntheticPing::Shape shape = ChainDetection::seaFloor(bottom, snrDb);
        shape.layer = bottom * percent / 100;
        return shape;
    };
}

// Reverberation near the transducer, 20 dB over the noise there and falling
// by 20 dB over 6 m, over a weak floor.
ChainDetection::Sea reverberation(double snrDb)
{
    return [snrDb](int bottom) { return ChainDetection::reverberantSea(bottom, snrDb); };
}

ChainDetection::Sea multiples(double snrDb, double underDb)
{
    return [snrDb, underDb](int bottom) {
        SyntheticPing::Shape shape = ChainDetection::seaFloor(bottom, snrDb);
        shape.multipleDb = underDb;
        return shape;
    };
}

void printSeaRows(bool verbose, const QString& only)
{
    // Layers need room between their foot and the bottom; multiples at
    // three times the depth stay inside the ping; 1.6-1.9 m are samples 40-47.
    const std::vector<SeaRow> rows{
        {"flat 10 dB", flat(10.0), 200, 2200},
        {"flat 20 dB", flat(20.0), 200, 2200},
        {"layer at 25 % 20 dB", layer(20.0, 25), 400, 1200},
        {"layer at 33 % 20 dB", layer(20.0, 33), 400, 1200},
        {"layer at 50 % 20 dB", layer(20.0, 50), 400, 1200},
        {"layer at 75 % 20 dB", layer(20.0, 75), 400, 1200},
        {"layer at 50 % 10 dB", layer(10.0, 50), 400, 1200},
        {"multiple 6 dB under 20 dB", multiples(20.0, 6.0), 200, 800},
        {"multiple 12 dB under 20 dB", multiples(20.0, 12.0), 200, 800},
        {"multiple 6 dB under 10 dB", multiples(10.0, 6.0), 200, 800},
        {"multiple 12 dB under 10 dB", multiples(10.0, 12.0), 200, 800},
        {"floors 1.6-1.9 m 20 dB", flat(20.0), 40, 47},
        {"floors 1.6-1.9 m 10 dB", flat(10.0), 40, 47},
        {"reverberation, floor 3 dB", reverberation(3.0), 200, 2200},
        {"reverberation, floor 6 dB", reverberation(6.0), 200, 2200},
    };
    std::printf("data sender's chain, %-28s %8s %8s %8s %8s %7s %7s\n", "sea", "within 2", "wrong", "above", "none",
                "pings", "behind");
    unsigned seed = 68;
    for (const SeaRow& row : rows) {
        if (!QString::fromUtf8(row.name).contains(only)) {
            ++seed;
            continue;
        }
        const ChainDetection::Rate rate = ChainDetection::rate(row.sea, row.first, row.last, 40, 50, 12, seed++);
        const auto none = rate.errors.count(SyntheticPing::Rate::kNoBottom) ? rate.errors.at(SyntheticPing::Rate::kNoBottom) : 0;
        const double share = 100.0 / std::max(rate.measured, 1);
        const int above = ChainDetection::reportedAbove(rate);
        std::printf("data sender's chain, %-28s %7.1f%% %7.1f%% %7.1f%% %7.1f%% %7d %7d\n", row.name, rate.percent(),
                    share * (rate.measured - rate.within - none), share * above, share * none, rate.measured,
                    rate.startedBehind);
        if (verbose) {
            std::printf("      errors:");
            printErrors(rate.errors);
        }
    }
}

void printTimingAndRates(int argc, char** argv)
{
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

    const QString seas = qEnvironmentVariable("BENCH_SEAS");
    if (seas.isEmpty())
        printTimingAndRates(argc, argv);
    printSeaRows(qEnvironmentVariableIsSet("BENCH_ERRORS"), seas);
    return 0;
}
