#pragma once

#include "processing/bottomdetection.h"
#include "processing/dataprocessing.h"
#include "processing/noisedetection.h"
#include "echogram/tvgnamespace.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <vector>

// Seeded synthetic pings with a bottom echo at a known sample, and the
// per-ping chain that takes them to a bottom index, for tests and benchmarks.
namespace SyntheticPing {

struct Shape
{
    int samples = 2500;
    int bottom = 1000;          // first sample of the echo; < 0 for no bottom
    double snrDb = 20.0;        // echo amplitude over the noise RMS
    double noiseRms = 4000.0;   // counts
    int rise = 0;               // samples over which the echo rises to its amplitude (0: at once)
    int pulse = 5;              // samples at full echo amplitude
    double tailLevel = 0.6;     // the tail starts at this fraction of the amplitude
    double tailDecay = 40.0;    // samples over which the bottom tail falls to 1/e
    double bedLevel = 0.0;      // a second, slower tail (the sea bed's weaker return) starts at this fraction
    double bedDecay = 50.0;     // samples over which it falls to 1/e
    int tail = 150;             // samples of bottom tail
    int nearField = 40;         // samples of transmit ring-down
    double multipleDb = 0.0;    // echoes at twice and three times the bottom's sample, this much and twice
                                // this much weaker (0: none)
    int layer = -1;             // first sample of a scattering layer (< 0: none)
    int layerThickness = 40;
    double layerDb = 6.0;       // the layer's RMS return under the bottom echo's amplitude
    double reverberationDb = 0.0; // reverberation near the transducer: Rayleigh speckle this much over the
                                  // noise RMS at sample 0 (0: none)
    int reverberationFall = 150;  // samples over which the reverberation falls by 20 dB (6 m at 4 cm)
};

// The echo of one reflection, `k` samples behind its onset, at amplitude 1.
inline double reflection(const Shape& shape, int k)
{
    if (k < 0)
        return 0.0;
    if (k < shape.rise)
        return double(k + 1) / double(shape.rise + 1);
    k -= shape.rise;
    if (k < shape.pulse)
        return 1.0;
    k -= shape.pulse;
    if (k >= shape.tail)
        return 0.0;
    double echo = shape.tailLevel * std::exp(-double(k) / shape.tailDecay);
    if (shape.bedLevel > 0.0)
        echo += shape.bedLevel * std::exp(-double(k) / shape.bedDecay);
    return echo;
}

class Generator
{
public:
    explicit Generator(unsigned seed) : m_random(seed) {}

    std::vector<unsigned short> make(const Shape& shape)
    {
        std::normal_distribution<double> gauss(0.0, shape.noiseRms / std::sqrt(2.0));
        std::uniform_real_distribution<double> phase(0.0, 2.0 * M_PI);
        const double amplitude = shape.noiseRms * std::pow(10.0, shape.snrDb / 20.0);
        const double echoPhase = phase(m_random);
        std::vector<unsigned short> ping(std::size_t(shape.samples), 0);
        const double multiple = shape.multipleDb > 0.0 ? std::pow(10.0, -shape.multipleDb / 20.0) : 0.0;
        // Many scatterers: a return of random phase and Rayleigh amplitude.
        std::normal_distribution<double> scatter(0.0, amplitude * std::pow(10.0, -shape.layerDb / 20.0) / std::sqrt(2.0));
        for (int i = 0; i < shape.samples; ++i) {
            double signal = 0.0;
            if (i < shape.nearField)
                signal = 60000.0 * std::exp(-double(i) / 6.0);
            if (shape.bottom >= 0) {
                signal += amplitude * reflection(shape, i - shape.bottom);
                if (multiple > 0.0)
                    signal += amplitude * (multiple * reflection(shape, i - 2 * shape.bottom)
                                           + multiple * multiple * reflection(shape, i - 3 * shape.bottom));
            }
            double x = signal * std::cos(echoPhase) + gauss(m_random);
            double y = signal * std::sin(echoPhase) + gauss(m_random);
            if (shape.layer >= 0 && i >= shape.layer && i < shape.layer + shape.layerThickness) {
                x += scatter(m_random);
                y += scatter(m_random);
            }
            if (shape.reverberationDb > 0.0) {
                const double db = shape.reverberationDb - 20.0 * double(i) / double(shape.reverberationFall);
                std::normal_distribution<double> speckle(0.0, shape.noiseRms * std::pow(10.0, db / 20.0) / std::sqrt(2.0));
                x += speckle(m_random);
                y += speckle(m_random);
            }
            ping[std::size_t(i)] = static_cast<unsigned short>(std::min(65535.0, std::sqrt(x * x + y * y)));
        }
        return ping;
    }

private:
    std::mt19937 m_random;
};

// Measuring parameters of the synthetic pings: 4 cm per sample (100 m over
// 2500 samples), 200 kHz, 200 us pulse, 1500 m/s; window of 8 samples.
struct Parameters
{
    int resolution = 4;
    int pulseWidth = 200;
    int speed = 1500;
    int frequency = 0;
    int startingPosition = 0;
    float tvg = 0.0f;
    float gain = 1.0f;
    float minSnr = 37.0f;
    double noiseFactor = 1.2;
};

// Clamping, Kalman filter, noise level and removal, TVG and bottom detection,
// in the order of the junction box's per-ping chain. Returns the depth below
// the transducer in metres (negative: no bottom).
inline float process(BottomDetection& detector, NoiseDetection& noise, const std::vector<unsigned short>& ping,
                     const Parameters& parameters, std::vector<unsigned int>& samples,
                     std::vector<unsigned int>& processed)
{
    samples.resize(ping.size());
    for (std::size_t i = 0; i < ping.size(); ++i)
        samples[i] = std::min<unsigned int>(ping[i], 65278u);
    DataProcessing filters;
    processed = filters.kalmanFilter_1(samples, unsigned(parameters.startingPosition + 1));
    const unsigned int level =
        NoiseDetection::scaledNoiseLevel(noise.calculateNoiseLevel(processed), parameters.noiseFactor);
    for (unsigned int& sample : processed) {
        if (sample < level)
            sample = 0;
    }
    TvgNamespace::applyTvgToMeasurement_3(processed, parameters.resolution, parameters.tvg,
                                          enum_SensorFrequency(parameters.frequency), parameters.gain);
    detector.setNoiseRMS(50.0f);
    detector.setNoiseLevel(int(level));
    detector.setBlankingDistanceInSamples(parameters.startingPosition + 1);
    detector.setMinSNR(parameters.minSnr);
    return detector.getBottomDepthInMeters(processed, samples, parameters.resolution, parameters.pulseWidth,
                                           parameters.speed, parameters.frequency);
}

// `count` pings of one shape over a bottom at `bottom` (< 0: none), for timing.
inline std::vector<std::vector<unsigned short>> series(int bottom, int count, unsigned seed = 42)
{
    Generator generator(seed);
    Shape shape;
    shape.bottom = bottom;
    std::vector<std::vector<unsigned short>> pings;
    for (int i = 0; i < count; ++i)
        pings.push_back(generator.make(shape));
    return pings;
}

struct Rate
{
    int measured = 0;
    int within = 0;
    std::map<int, int> errors; // found minus true sample; kNoBottom when none was found
    std::map<int, int> beforeRawBorder; // the same for the index before the raw-data border search
    static constexpr int kNoBottom = -1000;
    double percent() const { return measured > 0 ? 100.0 * within / measured : 0.0; }
};

// Series of pings over a flat bottom at a random sample (200 to 2200), each
// series on a fresh detector; after the warm-up pings in which the detector
// builds its tracks, a ping counts when its bottom lies within the tolerance.
// The bottoms lie between `first` and `last` (samples), and the pings have
// the given parameters.
inline Rate detectionRate(double snrDb, int series, int measuredPerSeries, int warmup, unsigned seed,
                          int tolerance = 2, int first = 200, int last = 2200,
                          const Parameters& parameters = Parameters())
{
    Rate rate;
    std::mt19937 bottoms(seed);
    std::uniform_int_distribution<int> bottomAt(first, last);
    std::vector<unsigned int> samples;
    std::vector<unsigned int> processed;
    for (int s = 0; s < series; ++s) {
        BottomDetection detector;
        NoiseDetection noise;
        Generator generator(seed * 7919u + unsigned(s));
        Shape shape;
        shape.bottom = bottomAt(bottoms);
        shape.snrDb = snrDb;
        for (int ping = 0; ping < warmup + measuredPerSeries; ++ping) {
            const float depth = process(detector, noise, generator.make(shape), parameters, samples, processed);
            if (ping < warmup)
                continue;
            ++rate.measured;
            const int error = depth >= 0.0f ? detector.getLastCalculatedBottomIndex() - shape.bottom : Rate::kNoBottom;
            ++rate.errors[error];
            ++rate.beforeRawBorder[depth >= 0.0f ? detector.getLastCalculatedBottomIndexWithoutRefinement() - shape.bottom
                                                 : Rate::kNoBottom];
            if (error != Rate::kNoBottom && std::abs(error) <= tolerance)
                ++rate.within;
        }
    }
    return rate;
}

} // namespace SyntheticPing
