/*
 * Estimates a ping's noise floor by one of two methods chosen in the diagnostics settings, and
 * offers static RMS, SNR and scaling helpers. Min-of-max takes the smallest maximum over all
 * windows of a fixed length, using block-wise forward and backward maxima. Min-percentage takes
 * the maximum of each group of samples, drops groups at or above the maximum noise level, counts
 * the rest into intensity levels and returns the level edge where enough groups have gathered. The
 * settings object is fetched once at construction, while the tuning values are read again on every
 * min-percentage call.
 */
#include "processing/noisedetection.h"

#include "settings/esdataclass.h"
#include "settings/esdiagnosticssetup.h"
#include "settings/essetup.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
enum Method { MinOfMax = 0, MinPerc = 1 };
constexpr int kLevelRange = 65536;
}

NoiseDetection::NoiseDetection(QObject* parent)
    : QObject(parent)
    , m_settings(ESDataClass::instance()->getESSetup()->getDiagnosticsSetup())
{
}

unsigned int NoiseDetection::calculateNoiseLevel(const std::vector<unsigned int>& samples)
{
    // Any method value other than MinPerc falls back to min-of-max.
    if (m_settings->getNoiseDetectionMethod() == MinPerc)
        return calculateNoiseUsingMinPercentage(samples);
    return calculateNoiseUsingMinOfMaximums(samples);
}

unsigned int NoiseDetection::calculateNoiseUsingMinOfMaximums(const std::vector<unsigned int>& samples)
{
    const std::size_t n = samples.size();
    if (n == 0)
        return 0;
    // A ping shorter than the window is one window.
    const std::size_t w = std::min<std::size_t>(std::size_t(std::max(1, m_settings->getNoiseDetectionMinOfMaxWindow())), n);
    m_forward.resize(n);
    m_backward.resize(n);
    // m_forward[i] is the maximum from the start of i's block of w up to i, and m_backward[i] the
    // maximum from i to the end of its block, where the last block may be short. A window [i, i+w)
    // spans at most two blocks, so its maximum is max(m_backward[i], m_forward[i+w-1]). For w=3
    // and samples 5,1,2,7,0,3, forward is 5,5,5,7,7,7 and backward 5,2,2,7,3,3; the window at 1
    // gives max(2,7)=7 and the result is min(5,7,7,7)=5.
    for (std::size_t i = 0; i < n; ++i)
        m_forward[i] = (i % w == 0) ? samples[i] : std::max(m_forward[i - 1], samples[i]);
    for (std::size_t i = n; i-- > 0;) {
        const bool blockEnd = i == n - 1 || (i + 1) % w == 0;
        m_backward[i] = blockEnd ? samples[i] : std::max(m_backward[i + 1], samples[i]);
    }
    unsigned int level = std::numeric_limits<unsigned int>::max();
    for (std::size_t i = 0; i + w <= n; ++i)
        level = std::min(level, std::max(m_backward[i], m_forward[i + w - 1]));
    return level;
}

void NoiseDetection::loadTuningValues()
{
    m_numberOfLevels = m_settings->getNoiseDetectionNumberOfLevels();
    m_groupWidth = m_settings->getNoiseDetectionGroupWidth();
    m_minPercentage = float(m_settings->getNoiseDetectionMinPercentageOfGroups());
    // m_sampleCount is the fixed member value, not the size of the samples. With a group width of
    // 4 and 0.3, the count is int(0.3 × 625) = 187.
    m_minGroupCount = m_groupWidth > 0 ? int(m_minPercentage * float(m_sampleCount / m_groupWidth)) : 0;
    m_maxNoiseLevel = m_settings->getNoiseDetectionMaxNoiseLevel();
}

unsigned int NoiseDetection::calculateNoiseUsingMinPercentage(const std::vector<unsigned int>& samples)
{
    loadTuningValues();
    calculateGroupMaximums(samples);
    return unsigned(std::max(0, fitGroupsIntoIntensityLevels()));
}

void NoiseDetection::calculateGroupMaximums(const std::vector<unsigned int>& samples)
{
    m_groupValues.clear();
    const std::size_t g = std::size_t(std::max(1, m_groupWidth));
    for (std::size_t start = 0; start < samples.size(); start += g) {
        const std::size_t end = std::min(samples.size(), start + g);
        const unsigned int maximum = *std::max_element(samples.begin() + start, samples.begin() + end);
        // Groups whose maximum reaches the maximum noise level are treated as signal and left out;
        // a negative level drops every group.
        if (maximum < unsigned(std::max(0, m_maxNoiseLevel)))
            m_groupValues.append(int(maximum));
    }
}

int NoiseDetection::fitGroupsIntoIntensityLevels()
{
    const int levels = std::max(1, m_numberOfLevels);
    // With 2000 levels the width is 32; more than 65536 levels gives width 0, and the result is
    // then 0.
    const int width = kLevelRange / levels;
    m_levelCounts.fill(0, levels);
    if (width <= 0)
        return 0;
    for (int value : qAsConst(m_groupValues)) {
        const int level = value / width;
        // A value at or above levels × width falls past the last level and is not counted.
        if (level < levels)
            ++m_levelCounts[level];
    }
    // Only levels lying wholly below the maximum noise level are summed: 1000 / 32 gives 31
    // levels.
    const int top = std::min(m_maxNoiseLevel / width, levels);
    if (top <= 0)
        return 0;
    int sum = 0;
    for (int k = 0; k < top; ++k) {
        sum += m_levelCounts[k];
        // Returns the upper edge of the first level where the running count exceeds
        // m_minGroupCount; if the count first passes it at level 5 with width 32, the result is
        // 192.
        if (sum > m_minGroupCount)
            return width * (k + 1);
    }
    // When no level suffices, the result is the maximum noise level rounded down to a level edge:
    // 31 × 32 = 992.
    return width * (m_maxNoiseLevel / width);
}

// Replaces the group values with the integer mean of each group; the min-percentage path does not
// call it.
void NoiseDetection::calculateGroupAverages(const std::vector<unsigned short>& samples)
{
    m_groupValues.clear();
    const std::size_t g = std::size_t(std::max(1, m_groupWidth));
    for (std::size_t start = 0; start < samples.size(); start += g) {
        const std::size_t end = std::min(samples.size(), start + g);
        int sum = 0;
        for (std::size_t i = start; i < end; ++i)
            sum += samples[i];
        m_groupValues.append(sum / int(g));
    }
}

float NoiseDetection::calculateSignalRMS(int first, int count, const std::vector<unsigned int>& samples)
{
    // Only the samples inside the vector count; an empty window has no RMS.
    const int begin = std::max(0, first);
    const int end = std::min(int(samples.size()), first + count);
    if (count <= 0 || begin >= end)
        return 0.0f;
    float sum = 0.0f;
    for (int i = begin; i < end; ++i) {
        // Squaring in double keeps value × value from wrapping as an unsigned int. For samples 3,4
        // with first 0 and count 2, the result is sqrt((9+16)/2) ≈ 3.54.
        const double value = samples[std::size_t(i)];
        sum += float(value * value);
    }
    return std::sqrt(sum / float(count));
}

float NoiseDetection::calculateSNR(float signal, float noise)
{
    // Result in decibels: a signal of 100 over a noise of 10 gives 20.
    return 20.0f * std::log10(signal / noise);
}

float NoiseDetection::calculateSNR(float noise, int first, int count, const std::vector<unsigned int>& samples)
{
    return calculateSNR(calculateSignalRMS(first, count, samples), noise);
}

float NoiseDetection::calculateNoiseRMS(int threshold, int count, int start, const std::vector<unsigned int>& samples)
{
    const int n = int(samples.size());
    if (count <= 0)
        return 0.0f;
    // Looks from start for the first sample at or below the threshold whose following count
    // samples have an integer mean below the threshold, and returns the RMS of that window;
    // failing that, the RMS of the window at start.
    for (int i = std::max(0, start); i < n - count; ++i) {
        if (samples[std::size_t(i)] > unsigned(std::max(0, threshold)))
            continue;
        long long sum = 0;
        for (int k = i; k < i + count; ++k)
            sum += samples[std::size_t(k)];
        if (sum / count < threshold)
            return calculateSignalRMS(i, count, samples);
    }
    return calculateSignalRMS(start, count, samples);
}

unsigned int NoiseDetection::scaledNoiseLevel(unsigned int level, double factor, unsigned int ceiling)
{
    const double scaled = double(level) * factor;
    // The negated test also sends a NaN product to 0, not just zero and negative ones.
    if (!(scaled > 0.0))
        return 0;
    // A level of 40000 with factor 2 gives 80000, which saturates to 65535 under the default
    // ceiling.
    return scaled >= double(ceiling) ? ceiling : unsigned(scaled);
}
