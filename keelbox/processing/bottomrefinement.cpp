// Bottom detection: conditioning of a ping before the edge search (starting
// index, blanking area, spike filter) and refinement of the chosen index.

#include "processing/bottomdetection.h"

#include "processing/noisedetection.h"
#include "settings/esdiagnosticssetup.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr int kMinimumStartingIndex = 25;
// A rise of the window SNR by this much after the ring-down is an echo.
constexpr float kEchoRiseDb = 6.0f;
// As received the ring-down only falls: a window behind the blanking this
// much (4.6 dB) stronger than the level in front of it is an echo. Speckle of
// reverberation, equally strong on both sides, reaches it in fewer than one
// ping in 1000; a floor 10 dB over the noise in more than 99 in 100.
constexpr double kReceivedEchoRise = 1.7;
// Pings the level in front of the blanking is taken over, and the comparison
// waits for: the two or so samples a ping sends there scatter too widely
// under reverberation (over three pings a false rise passed in about one
// search in 200 right after a change, none once eight were kept).
constexpr std::size_t kLevelInFrontPings = 8;
// Pings as received that the window behind the blanking is averaged over.
constexpr std::size_t kReceivedPings = 3;
constexpr int kSpikeAverageLength = 20;
}

int BottomDetection::endOfRingDown(const std::vector<unsigned int>& v, int first, int windowLength,
                                   int threshold) const
{
    // The transmit ring-down only falls; where the signal rises again before
    // it fell below the threshold, an echo begins, and the search must not
    // start behind it.
    const int n = int(v.size());
    int lowest = first;
    float lowestSnr = std::numeric_limits<float>::infinity();
    for (int p = first; p < n - windowLength; ++p) {
        const float snr = windowSnr(v, p, windowLength);
        if (!(snr >= float(threshold)))
            return n;
        if (snr < lowestSnr) {
            lowestSnr = snr;
            lowest = p;
        } else if (snr > lowestSnr + kEchoRiseDb) {
            return lowest;
        }
    }
    return n;
}

bool BottomDetection::ringDownEndedInBlanking(const std::vector<unsigned int>& v, int first, int windowLength,
                                              int threshold) const
{
    // The blanking area holds the first sample behind it. When a window of it
    // is already quiet, the ring-down ended inside the blanking, and strength
    // in the first window behind it is an echo (a bottom just below the
    // blanking), which must be searched, not stepped over.
    const int blankedWindow = m_blankingDistanceInSamples + 1 - windowLength;
    if (m_blankingDistanceInSamples <= 0 || blankedWindow < 0 || first + windowLength > int(v.size()))
        return false;
    return windowSnrBelow(v, blankedWindow, windowLength, threshold);
}

bool BottomDetection::echoRisesBehindBlanking(int first, int windowLength) const
{
    // As received, before the filter smears it and the time-varied gain lifts
    // it, the ring-down only falls: a window just behind the blanking clearly
    // stronger than the samples in front of it is an echo (a floor just below
    // the blanking), which the search must not start behind. Reverberation
    // near the transducer is speckle: its windows scatter from ping to ping
    // around the level in front of them, and a search started behind the
    // blanking in it finds its rising edges. So the window is averaged over
    // the last pings, where a floor stays and speckle evens out, and the level
    // in front over more pings, as the transceiver sends no samples (zeros)
    // in front of its starting position and only a few behind it. Until the
    // channel has that many pings of one sampling (after a reset or a change
    // of range, pulse or blanking), a ping's speckle would decide: the search
    // is not started behind the blanking on them.
    const ReceivedPings& kept = received();
    if (kept.pings.size() < kReceivedPings || kept.levelsInFront.size() < kLevelInFrontPings
        || m_blankingDistanceInSamples <= 0 || windowLength <= 0)
        return false;
    double inFront = 0.0;
    int sent = 0;
    for (const std::pair<double, int>& level : kept.levelsInFront) {
        inFront += level.first;
        sent += level.second;
    }
    const int last = first + 2 * windowLength - 1;
    std::vector<unsigned int> summed(std::size_t(last + windowLength), 0);
    for (const std::vector<unsigned int>& ping : kept.pings) {
        for (std::size_t i = std::size_t(first); i < summed.size() && i < ping.size(); ++i)
            summed[i] += ping[i];
    }
    const double behind =
        double(strongestWindow(summed, first, last, windowLength)) / windowLength / double(kept.pings.size());
    return sent > 0 && behind > kReceivedEchoRise * inFront / sent;
}

int BottomDetection::firstSearchIndex() const
{
    return std::max(m_blankingDistanceInSamples + 1, kMinimumStartingIndex);
}

const BottomDetection::ReceivedPings& BottomDetection::received() const
{
    static const ReceivedPings none;
    const auto kept = m_received.find(m_channel);
    return kept == m_received.end() ? none : kept->second;
}

void BottomDetection::noteReceivedPing(const std::vector<unsigned int>& raw, int resolution, int windowLength)
{
    // Pings of another resolution, pulse length or blanking hold their echoes
    // at other samples and their levels over other windows: compared with
    // this ping's, they would make or hide a rise that is not there.
    const int first = firstSearchIndex();
    ReceivedPings& kept = m_received[m_channel];
    if (kept.resolution != resolution || kept.windowLength != windowLength || kept.first != first) {
        kept = ReceivedPings();
        kept.resolution = resolution;
        kept.windowLength = windowLength;
        kept.first = first;
    }
    kept.pings.push_back(raw);
    if (kept.pings.size() > kReceivedPings)
        kept.pings.pop_front();
    double sum = 0.0;
    int sent = 0;
    for (int i = std::max(first - windowLength, 0); i < first && i < int(raw.size()); ++i) {
        sum += raw[std::size_t(i)];
        sent += raw[std::size_t(i)] > 0 ? 1 : 0;
    }
    kept.levelsInFront.emplace_back(sum, sent);
    if (kept.levelsInFront.size() > kLevelInFrontPings)
        kept.levelsInFront.pop_front();
}

void BottomDetection::calculateStartingIndex_usingSnr(const std::vector<unsigned int>& v, int windowLength)
{
    const int n = int(v.size());
    const int first = firstSearchIndex();
    m_startingIndex = first;
    const int firstThreshold = int(m_minSnr - float(m_settings->getBottomDetectionStartIndexSnrCorrection()));
    if (ringDownEndedInBlanking(v, first, windowLength, firstThreshold) || echoRisesBehindBlanking(first, windowLength)) {
        m_startingIndex = first;
        return;
    }
    const int ringDownEnd = endOfRingDown(v, first, windowLength, firstThreshold);
    bool found = false;
    for (int round = 0; round < 5 && !found; ++round) {
        const int threshold = firstThreshold + 5 * round;
        for (int p = first; p < std::min(n - windowLength, ringDownEnd); ++p) {
            if (windowSnrBelow(v, p, windowLength, threshold)) {
                m_startingIndex = p;
                found = true;
                break;
            }
        }
    }
    // An echo right behind the ring-down (a bottom just below the blanking):
    // the search starts where the ring-down ended.
    if (!found && ringDownEnd < n)
        m_startingIndex = ringDownEnd;
    m_startingIndex = std::max(m_startingIndex, kMinimumStartingIndex);
    if (m_resolution <= 4)
        m_startingIndex = std::min(m_startingIndex, m_settings->getBottomDetectionMaxStartingIndexAtLowRange());
}

void BottomDetection::adjustBlankingAreaSignal(std::vector<unsigned int>& v, int blanking)
{
    if (blanking <= 0 || std::size_t(blanking) >= v.size())
        return;
    std::fill(v.begin(), v.begin() + blanking, v[std::size_t(blanking)]);
}

std::vector<unsigned int> BottomDetection::meanFilter_Nx1(const std::vector<unsigned int>& v, int length)
{
    const int N = length - (length % 2);
    const int n = int(v.size());
    std::vector<unsigned int> out(v.size(), 0);
    if (N <= 0 || n <= N)
        return out;
    const int h = N / 2;
    unsigned long long sum = 0;
    for (int k = 0; k < N; ++k)
        sum += v[std::size_t(k)];
    for (int i = 0; i <= n - N - 1; ++i) {
        out[std::size_t(i + h)] = static_cast<unsigned int>(sum / unsigned(N));
        sum += v[std::size_t(i + N)];
        sum -= v[std::size_t(i)];
    }
    std::fill(out.begin(), out.begin() + h, out[std::size_t(h)]);
    std::fill(out.end() - h, out.end(), out[std::size_t(n - h - 1)]);
    return out;
}

void BottomDetection::calculateExpectedDepthZones(int& innerLow, int& innerHigh, int& outerLow,
                                                  int& outerHigh) const
{
    innerLow = innerHigh = outerLow = outerHigh = 0;
    if (m_bottomIndexHistory.size() < 2)
        return;
    const int r = m_bottomIndexHistory.last();
    struct Zones { int innerLow, innerHigh, outerLow, outerHigh; };
    Zones z;
    switch (m_slopeClass) {
    case 1: z = {-400, 20, -600, 40}; break;
    case 2: z = {-20, 10, -150, 40}; break;
    case 3: z = {-10, 10, -100, 100}; break;
    case 4: z = {-10, 20, -40, 150}; break;
    case 5: z = {-20, 400, -40, 600}; break;
    case 50: z = {-80, 80, -200, 200}; break;
    default: return;
    }
    innerLow = r + z.innerLow;
    innerHigh = r + z.innerHigh;
    outerLow = r + z.outerLow;
    outerHigh = r + z.outerHigh;
}

std::vector<unsigned int> BottomDetection::spikeFilter_1(const std::vector<unsigned int>& v) const
{
    int innerLow, innerHigh, outerLow, outerHigh;
    calculateExpectedDepthZones(innerLow, innerHigh, outerLow, outerHigh);
    const auto padded = [&v](const std::vector<unsigned int>& buffer) {
        std::vector<unsigned int> copy(v.size(), 0);
        std::copy_n(buffer.begin(), std::min(buffer.size(), v.size()), copy.begin());
        return copy;
    };
    const std::vector<unsigned int> m0 = meanFilter_Nx1(v, kSpikeAverageLength);
    const std::vector<unsigned int> m1 = meanFilter_Nx1(padded(m_previousInputData), kSpikeAverageLength);
    const std::vector<unsigned int> m2 = meanFilter_Nx1(padded(m_olderInputData), kSpikeAverageLength);
    std::vector<unsigned int> out = v;
    for (int i = 0; i < int(v.size()); ++i) {
        const std::size_t k = std::size_t(i);
        unsigned long long bar = 10;
        if (outerLow < i && i < outerHigh) {
            if (innerLow <= i && i <= innerHigh)
                continue;
            bar = 100;
        }
        if (m0[k] > bar * m1[k] || m1[k] > bar * m2[k])
            out[k] = 0;
    }
    return out;
}

bool BottomDetection::getSearchAbove() const
{
    const QVector<int>& h = m_bottomIndexHistory;
    const int n = h.size();
    if (n < 2)
        return true;
    const int first = std::max(0, n - 7);
    int sum = 0;
    int smallSteps = 0;
    for (int i = n - 1; i > first; --i) {
        const int step = h[i] - h[i - 1];
        if (step <= 14 && ++smallSteps == 2)
            break;
        sum += step;
    }
    return sum <= 150;
}

int BottomDetection::getRefinedResult(const std::vector<unsigned int>& v, int r, int windowLength, bool searchAbove)
{
    if (!searchAbove)
        searchAbove = getSearchAbove();
    const int L = windowLength;
    WindowSums localSums;
    const WindowSums* sums = &m_sums;
    if (&v != &m_filteredVector || m_sums.size() != int(v.size())) {
        localSums.build(v);
        sums = &localSums;
    }
    QVector<int> candidates;
    for (int edge : qAsConst(m_edgeIndexes)) {
        if (edge != 0)
            candidates.append(edge);
    }
    std::sort(candidates.begin(), candidates.end());
    if (searchAbove)
        std::reverse(candidates.begin(), candidates.end());
    long long largestDifference = 0;
    long long largestValue = 0;
    for (int q : qAsConst(candidates)) {
        largestDifference = std::max(largestDifference, getDifferenceBetweenWindowsAtIndex(*sums, q, L));
        largestValue = std::max(largestValue, getWindowValueAtIndex(*sums, q, L));
    }
    const int o = searchAbove ? 1 : -1;
    long long differenceThreshold;
    long long windowThreshold;
    WindowSums gapSums;
    const WindowSums* gap = sums;
    if (searchAbove) {
        differenceThreshold = (long long)(0.2 * double(largestDifference));
        windowThreshold = (long long)(0.25 * double(largestValue));
    } else {
        differenceThreshold = 3 * getDifferenceBetweenWindowsAtIndex(*sums, r, L);
        windowThreshold = (long long)(0.4 * double(getWindowValueAtIndex(*sums, r, L)));
        std::vector<unsigned int> raised = v;
        for (std::size_t i = 0; i < raised.size() && i < m_previousInputData.size(); ++i)
            raised[i] = std::max(raised[i], m_previousInputData[i]);
        gapSums.build(raised);
        gap = &gapSums;
    }
    const int r0 = r;
    int result = r;
    for (int q : qAsConst(candidates)) {
        if (!(q * o < r0 * o) || getDifferenceBetweenWindowsAtIndex(*sums, q, L) < differenceThreshold)
            continue;
        if (q * o < (r0 - o * L) * o) {
            for (int p = r0 - o * L; p != q; p -= o) {
                if (getWindowValueAtIndex(*gap, p, L) < windowThreshold)
                    return result;
            }
        }
        result = q;
    }
    if (!searchAbove)
        return getRefinedResult(v, result, L, true);
    return result;
}

int BottomDetection::getZeroBorderIndex(const std::vector<unsigned int>& v, int r, bool& moved, int windowLength,
                                        int factor, int distance, int threshold) const
{
    const int n = int(v.size());
    const int L = windowLength;
    if (r < 0 || r >= n || L <= 0)
        return r;
    std::vector<int> quiet(std::size_t(n) + 1, 0);
    for (int i = 0; i < n; ++i)
        quiet[std::size_t(i) + 1] = quiet[std::size_t(i)] + (v[std::size_t(i)] <= unsigned(std::max(threshold, 0)) ? 1 : 0);
    const auto quietIn = [&quiet, n](int from, int to) {
        from = std::max(from, 0);
        to = std::min(to, n);
        return from < to ? quiet[std::size_t(to)] - quiet[std::size_t(from)] : 0;
    };
    WindowSums localSums;
    const WindowSums* sums = &m_sums;
    if (&v != &m_filteredVector || m_sums.size() != n) {
        localSums.build(v);
        sums = &localSums;
    }
    const int lo = std::max(r - distance, m_startingIndex);
    const int hi = std::min(r + distance, n - 1);
    const auto clamp = [lo, hi](int p) { return std::min(std::max(p, lo), hi); };
    const long long e0 = getDifferenceBetweenWindowsAtIndex(*sums, r, L);
    const int c0 = quietIn(r, r + L);
    int found = -1;
    if (c0 >= 0.75 * L) {
        for (int p = clamp(r); p < clamp(hi - L); ++p) {
            if (quietIn(p, p + L) <= 0.25 * L) {
                found = p;
                break;
            }
        }
    } else {
        const int start = c0 <= 0.25 * L ? r : r + L;
        for (int p = clamp(start); p > clamp(lo + L); --p) {
            if (quietIn(p - L + 1, p + 1) >= 0.75 * L) {
                found = p;
                break;
            }
        }
    }
    if (found < 0)
        return r;
    int border = found;
    for (int j = found; j > found - distance && j >= 0; --j) {
        if (v[std::size_t(j)] <= unsigned(std::max(threshold, 0))) {
            border = j + 1;
            break;
        }
    }
    if (factor * getDifferenceBetweenWindowsAtIndex(*sums, border, L) > e0) {
        moved = true;
        return border;
    }
    return r;
}

int BottomDetection::getSimpleTresholdBorderIndex(const std::vector<unsigned int>& raw, int r, int distance,
                                                  int threshold)
{
    if (r - distance < 0 || distance <= 0 || r < 0 || std::size_t(r) >= raw.size())
        return r;
    for (int j = r; j > r - distance; --j) {
        if ((long long)raw[std::size_t(j)] < threshold)
            return j;
    }
    return r - distance;
}

void BottomDetection::calculateHighestPeaksRms(const std::vector<unsigned int>& v, int start, int windowLength)
{
    m_highestPeaksIndexes.fill(0, m_highestPeaksCount);
    m_highestPeaksRmsValues.fill(0.0f, m_highestPeaksCount);
    m_highestPeaksSnrValues.fill(0.0f, m_highestPeaksCount);
    const int n = int(v.size());
    const int L = windowLength;
    if (L <= 0)
        return;
    WindowSums localSums;
    const WindowSums* sums = &m_sums;
    if (&v != &m_filteredVector || m_sums.size() != n) {
        localSums.build(v);
        sums = &localSums;
    }
    int excludedFrom = 0;
    int excludedTo = 0;
    if (m_bottomPeakIndex > 0 && m_bottomPeakRms > 0.1f) {
        excludedFrom = m_bottomPeakIndex - 7 * L;
        excludedTo = m_bottomPeakIndex + 7 * L;
    }
    long long best = -1;
    int peak = -1;
    for (int p = std::max(start, 0); p <= n - L - 1; ++p) {
        if ((excludedFrom <= p && p < excludedTo) || v[std::size_t(p)] == 0)
            continue;
        const long long windowSum = sums->sum(p, p + L);
        if (windowSum > best) {
            best = windowSum;
            peak = p;
        }
    }
    if (peak < 0)
        return;
    const float rms = windowRms(v, peak, L);
    m_highestPeaksIndexes[0] = peak;
    m_highestPeaksRmsValues[0] = rms;
    m_highestPeaksSnrValues[0] = NoiseDetection::calculateSNR(rms, m_noiseRms);
}
