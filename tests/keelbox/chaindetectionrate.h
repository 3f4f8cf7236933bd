#pragma once

#include "datasenderfixture.h"
#include "syntheticping.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

// Seeded synthetic pings through the data sender's own per-ping chain at its
// default settings, on the 100 m range (4 cm per sample) behind the factory
// blanking of 1.5 m: how often the depth it publishes for a ping lies on the
// bottom. Shared by the tests and the processing benchmark.
namespace ChainDetection {

// The blanking of 150 cm in samples of 4 cm, as the unit sets it.
constexpr int kStartingPosition = 37;

// A flat bottom at `bottom` samples: the shape of its pings.
using Sea = std::function<SyntheticPing::Shape(int bottom)>;

// The echo as a transducer returns it, over Rayleigh noise: a rise over 4
// samples, an exponential tail over the pulse's length (200 us, about 4
// samples) and the sea bed's weaker return over 2 m behind it.
inline SyntheticPing::Shape seaFloor(int bottom, double snrDb)
{
    SyntheticPing::Shape shape;
    shape.bottom = bottom;
    shape.snrDb = snrDb;
    shape.rise = 4;
    shape.pulse = 0;
    shape.tailLevel = 0.8;
    shape.tailDecay = 3.75;
    shape.bedLevel = 0.2;
    shape.bedDecay = 50.0;
    shape.tail = 250;
    return shape;
}

// The same floor under reverberation near the transducer: Rayleigh speckle
// 20 dB over the noise at the transducer, falling by 20 dB over 6 m.
inline SyntheticPing::Shape reverberantSea(int bottom, double snrDb)
{
    SyntheticPing::Shape shape = seaFloor(bottom, snrDb);
    shape.reverberationDb = 20.0;
    shape.reverberationFall = 150;
    return shape;
}

// The same sea sampled at `resolution` cm and pinged with `pulse` us instead
// of 4 cm and 200 us: distances in samples of the new resolution, the echo's
// rise and tail as long as the pulse, and reverberation, the return of the
// water the pulse fills, stronger with a longer pulse (3 dB a doubling).
inline SyntheticPing::Shape sampledAs(SyntheticPing::Shape shape, int resolution, int pulse)
{
    const double f = 4.0 / resolution;
    const double p = f * pulse / 200.0;
    const auto scaled = [](int samples, double by) { return std::max(1, int(std::lround(samples * by))); };
    shape.bottom = scaled(shape.bottom, f);
    shape.rise = scaled(shape.rise, p);
    shape.tailDecay *= p;
    shape.tail = scaled(shape.tail, f);
    shape.bedDecay *= f;
    shape.nearField = scaled(shape.nearField, f);
    shape.reverberationFall = scaled(shape.reverberationFall, f);
    if (shape.reverberationDb > 0.0)
        shape.reverberationDb += 10.0 * std::log10(pulse / 200.0);
    return shape;
}

struct Rate : SyntheticPing::Rate
{
    int startedBehind = 0; // pings whose search for the bottom started behind the echo's onset
};

// `series` runs, each on a fresh data sender over a bottom drawn from
// [first, last] samples: after `warmup` pings, each of the next
// `measuredPerSeries` pings counts. Errors are the published bottom index
// minus the true one (Rate::kNoBottom when no valid depth went out).
inline Rate rate(const Sea& sea, int first, int last, int series, int measuredPerSeries, int warmup, unsigned seed,
                 int tolerance = 2)
{
    Rate rate;
    std::mt19937 bottoms(seed);
    std::uniform_int_distribution<int> bottomAt(first, last);
    for (int s = 0; s < series; ++s) {
        DataSenderFixture f;
        f.transceiver.measuring[0]->setStartingPositionOfSamples(kStartingPosition);
        SyntheticPing::Generator generator(seed * 7919u + unsigned(s));
        const SyntheticPing::Shape shape = sea(bottomAt(bottoms));
        for (int ping = 0; ping < warmup + measuredPerSeries; ++ping) {
            std::vector<unsigned short> samples = generator.make(shape);
            // The transceiver sends nothing in front of its starting position.
            std::fill(samples.begin(), samples.begin() + kStartingPosition, 0);
            f.ping(samples, 0);
            if (ping < warmup)
                continue;
            ++rate.measured;
            const bool valid = f.record(0).depthValues().isValid();
            const int error = valid ? f.record(0).bottomIndex() - shape.bottom : SyntheticPing::Rate::kNoBottom;
            ++rate.errors[error];
            const int unrefined = BottomDetection::instance(1)->getLastCalculatedBottomIndexWithoutRefinement();
            ++rate.beforeRawBorder[valid ? unrefined - shape.bottom : SyntheticPing::Rate::kNoBottom];
            if (valid && std::abs(error) <= tolerance)
                ++rate.within;
            if (BottomDetection::instance(1)->getStartingIndex() > shape.bottom)
                ++rate.startedBehind;
        }
    }
    return rate;
}

// Pings whose published bottom lies from `from` to `to` samples behind the
// true one.
inline int reportedBetween(const SyntheticPing::Rate& rate, int from, int to)
{
    int count = 0;
    for (const auto& error : rate.errors) {
        if (error.first != SyntheticPing::Rate::kNoBottom && error.first >= from && error.first <= to)
            count += error.second;
    }
    return count;
}

// Pings whose published bottom lies shallower than the true one by more
// than `tolerance` samples.
inline int reportedAbove(const SyntheticPing::Rate& rate, int tolerance = 2)
{
    int count = 0;
    for (const auto& error : rate.errors) {
        if (error.first != SyntheticPing::Rate::kNoBottom && error.first < -tolerance)
            count += error.second;
    }
    return count;
}

} // namespace ChainDetection
