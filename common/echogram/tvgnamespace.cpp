/*
 * Applies and removes time-varied gain on echo sample vectors. The gain at range r is the
 * absorption 10^(a·r) times the spreading r^(tvg/10), divided by the overall gain. Samples are
 * spaced resolution/100 apart, and those in the first 100/resolution positions get only the
 * overall gain. Samples equal to the marker are not scaled: they are kept as they are when
 * applying and written as 0xFFFF when removing, while scaled values are kept below either marker.
 */
#include "echogram/tvgnamespace.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// All bits set: a sample with this value is not scaled.
constexpr unsigned int kMarker = 0xFFFFFFFFu;

// Float to an unsigned type: truncated towards zero, negative and NaN give 0,
// values beyond the type give its largest value.
template <typename T>
T saturate(float value)
{
    if (!(value > 0.0f))
        return 0;
    if (value >= float(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return T(value);
}

// Two-way absorption per metre as the exponent of ten.
float absorptionExponent(enum_SensorFrequency frequency)
{
    return TvgNamespace::alphaFromFrequencyAndTemperature(frequency, -100.0f) / 1000.0f / 10.0f;
}

// Absorption times spreading at range r.
float tvgFactor(float r, float a, float tvg)
{
    const float absorption = float(std::pow(10.0, double(a * r)));
    const float spreading = std::pow(r, tvg / 10.0f);
    return absorption * spreading;
}

// A scaled sample: saturated below the marker, so that a strong echo far
// out is never taken for a marker (and drawn as the mark colour).
unsigned int scaledSample(float value)
{
    return std::min(saturate<unsigned int>(value), kMarker - 1u);
}

// Guards the division 100 / resolution; the callers then return with their vectors untouched.
bool resolutionUsable(int resolution)
{
    if (resolution > 0)
        return true;
    qDebug().noquote() << QStringLiteral("TVG: sampling resolution %1 is not usable, samples left as they are")
                              .arg(resolution);
    return false;
}

} // namespace

// The temperature is not used, and an unlisted frequency gives 0, meaning no absorption.
float TvgNamespace::alphaFromFrequencyAndTemperature(enum_SensorFrequency frequency, float)
{
    switch (frequency) {
    case Frequency200kHz:
        return 60.0f;
    case Frequency50kHz:
        return 16.0f;
    }
    return 0.0f;
}

void TvgNamespace::applyTvgToMeasurement_3(std::vector<unsigned int>& samples, int resolution, float tvg,
                                           enum_SensorFrequency frequency, float gain)
{
    if (!resolutionUsable(resolution))
        return;
    const float a = absorptionExponent(frequency);
    const float step = float(resolution / 100.0);
    // Resolution 10 gives step 0.1 and 10 leading samples scaled by gain alone.
    const std::size_t firstMetre = std::size_t(100 / resolution);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        unsigned int& sample = samples[i];
        if (sample == kMarker)
            continue;
        if (i < firstMetre) {
            sample = scaledSample(float(sample) / gain);
            continue;
        }
        const float r = float(i) * step;
        sample = scaledSample(float(sample) * (tvgFactor(r, a, tvg) / gain));
    }
}

unsigned int TvgNamespace::removeTvg(unsigned int value, float range, float tvg, enum_SensorFrequency frequency,
                                     float gain)
{
    // Ranges below 1 are treated as 1.
    const float r = range < 1.0f ? 1.0f : range;
    return saturate<unsigned int>(float(value) / (tvgFactor(r, absorptionExponent(frequency), tvg) / gain));
}

void TvgNamespace::removeTvgFromMeasurement(const std::vector<unsigned int>& in, std::vector<unsigned short>& out,
                                            int resolution, float tvg, enum_SensorFrequency frequency, float gain)
{
    if (!resolutionUsable(resolution))
        return;
    // out grows to fit but is never shrunk; entries past in.size() keep their values.
    if (out.size() < in.size())
        out.resize(in.size());
    const float a = absorptionExponent(frequency);
    const float step = float(resolution / 100.0);
    const std::size_t firstMetre = std::size_t(100 / resolution);
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == kMarker) {
            out[i] = 0xFFFF;
            continue;
        }
        float value;
        if (i < firstMetre) {
            value = float(in[i]) * gain;
        } else {
            const float r = float(i) * step;
            value = float(in[i]) / (tvgFactor(r, a, tvg) / gain);
        }
        // Capped at 0xFFFE so that 0xFFFF only ever stands for a marker.
        out[i] = value >= float(0xFFFE) ? 0xFFFE : saturate<unsigned short>(value);
    }
}

std::vector<unsigned short> TvgNamespace::calculateExpectedSignalAmplitudes(int count, float range, float levelDb,
                                                                            float amplitude, float factor,
                                                                            float gain, float tvg,
                                                                            enum_SensorFrequency frequency)
{
    if (count <= 0)
        return {};
    std::vector<unsigned short> result(std::size_t(count), 0);
    // Converts dB to an amplitude ratio: 20 dB gives 10.
    const double level = std::pow(10.0, double(levelDb) / 20.0);
    const float base = float(double(amplitude) * level) * (gain * factor);
    const float step = range / float(count);
    // A range of 0 lies wholly within the first metre: all entries stay 0.
    int perMetre = count;
    if (step > 0.0f) {
        const float samplesPerMetre = 1.0f / step;
        // Counts the entries below one unit of range: count 1000 over range 100 gives step 0.1 and
        // perMetre 10. When one unit holds all the samples, every entry stays 0.
        perMetre = samplesPerMetre >= float(count) ? count : std::max(1, int(samplesPerMetre));
    }
    const float a = absorptionExponent(frequency);
    for (int i = perMetre; i < count; ++i) {
        const float r = step * float(i);
        const float value = base / tvgFactor(r, a, tvg);
        result[std::size_t(i)] = value < 65536.0f ? saturate<unsigned short>(value) : 65535;
    }
    // The entries before perMetre copy the first computed value.
    if (perMetre < count)
        std::fill(result.begin(), result.begin() + perMetre, result[std::size_t(perMetre)]);
    return result;
}
