/*
 * Holds echo filters and search helpers over sample vectors and raw byte buffers. Each Kalman
 * variant runs a ScalarKalman, a one-dimensional filter with fixed process and measurement noise,
 * over the samples and truncates every estimate to a non-negative integer. The moving-average and
 * Savitzky-Golay filters compute full windows only and copy the nearest computed value into both
 * edges. The search helpers score candidate indices and pick the first best one through
 * firstWithLargest, and the byte-buffer helpers read each byte as a signed 8-bit value.
 */
#include "processing/dataprocessing.h"

#include <QDebug>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Q, added to the error before every update; a larger value raises the gain, so the estimate
// follows the samples faster.
constexpr float kProcessNoise = 0.042f;
// R, weighing each measurement against the estimate; a larger value lowers the gain and smooths
// more.
constexpr float kMeasurementNoise = 9.1f;

// The error the filter settles at: the root of P^2 + Q P - Q R = 0.
float settledError()
{
    // Computed once, in double, as the positive root (-Q + sqrt(Q^2 + 4QR)) / 2; a ScalarKalman
    // started with this error returns to it after every step, so its gain is constant from the
    // first sample on.
    static const float settled =
        float((-double(kProcessNoise) + std::sqrt(double(kProcessNoise) * double(kProcessNoise)
                                                   + 4.0 * double(kProcessNoise) * double(kMeasurementNoise)))
              / 2.0);
    return settled;
}

// One scalar Kalman filter run; the gain's reciprocal is taken in double.
class ScalarKalman
{
public:
    // With the default error of zero the first gain is only Q / (Q + R), and it grows step by step
    // as the error builds toward the settled value.
    explicit ScalarKalman(float first, float error = 0.0f) : m_estimate(first), m_error(error) {}
    float next(float measurement)
    {
        m_error = m_error + kProcessNoise;
        // The gain lies between 0 and 1, so each estimate blends the previous estimate with the
        // measurement and stays within the range of the inputs seen.
        const float gain = float(m_error * (1.0 / double(m_error + kMeasurementNoise)));
        m_estimate = m_estimate + (measurement - m_estimate) * gain;
        m_error = (1.0f - gain) * m_error;
        return m_estimate;
    }

private:
    float m_estimate;
    float m_error;
};

template <typename T>
T truncated(float value)
{
    // Zero, negative and NaN values give 0; positive ones drop their fraction, so 12.9f gives 12.
    return value > 0.0f ? T(value) : T(0);
}

constexpr int kMovingAverageLength = 20;
constexpr int kSmoothingHalfWidth = 12;
constexpr int kSmoothingNormalisation = 5175;

constexpr int kDiffWindow = 20;
constexpr int kShortDiffWindow = 9;
constexpr int kSearchSegments = 16;

int signedByte(const char* buffer, int i)
{
    return int(static_cast<signed char>(buffer[i]));
}

// A 16-bit little-endian sample of a byte buffer, both bytes signed.
int signedWordAt(const char* buffer, int offset)
{
    // Both bytes are read signed: 0xFF, 0x00 gives -1 + 0 = -1, and 0x10, 0x01 gives 16 + 256 =
    // 272.
    return signedByte(buffer, offset) + 256 * signedByte(buffer, offset + 1);
}

// The largest absolute difference between sample i and the next `count`.
template <typename At>
int largestDifferenceAfter(At at, int i, int count, int step)
{
    // The caller keeps i + count * step inside the data; nothing here checks it.
    int largest = 0;
    for (int k = 1; k <= count; ++k)
        largest = std::max(largest, std::abs(at(i + k * step) - at(i)));
    return largest;
}

// The first index in [first, last] (stepping by `step`) whose score is largest.
template <typename Score>
int firstWithLargest(int first, int last, int step, Score score, int none)
{
    int bestIndex = none;
    bool found = false;
    long long best = 0;
    for (int i = first; i <= last; i += step) {
        const long long value = score(i);
        // Strict > keeps the first index among equal scores, and found lets the first score win
        // even when it is zero. An empty range (first > last) returns none.
        if (!found || value > best) {
            best = value;
            bestIndex = i;
            found = true;
        }
    }
    return bestIndex;
}

} // namespace

std::vector<unsigned int> DataProcessing::kalmanFilter_1(const std::vector<unsigned int>& samples, unsigned int start)
{
    // Entries before start stay 0, and a start at or past the end returns all zeros.
    std::vector<unsigned int> result(samples.size(), 0);
    if (start >= samples.size())
        return result;
    // Started with no error, the gain would be a fifteenth of its settled
    // value and grow over some 40 samples, dragging the first sample's level
    // over an echo just behind the start (a bottom just below the blanking);
    // the ping's filter starts settled instead.
    ScalarKalman filter{float(samples[start]), settledError()};
    // The first step returns samples[start] exactly, since the estimate begins there and the
    // measurement adds no difference.
    for (std::size_t i = start; i < samples.size(); ++i)
        result[i] = truncated<unsigned int>(filter.next(float(samples[i])));
    return result;
}

QVector<unsigned short> DataProcessing::kalmanFilter(const QVector<unsigned short>& samples)
{
    QVector<unsigned short> result(samples.size(), 0);
    if (samples.isEmpty())
        return result;
    // Starts at the first sample with zero error; as the estimate stays within the input range,
    // the narrowing cast keeps it in 16 bits.
    ScalarKalman filter{float(samples[0])};
    for (int i = 0; i < samples.size(); ++i)
        result[i] = static_cast<unsigned short>(truncated<unsigned int>(filter.next(float(samples[i]))));
    return result;
}

void DataProcessing::kalmanFilter(char* source, int length, char* destination)
{
    if (!source || !destination || length < 2)
        return;
    const auto byteAt = [source](int i) { return unsigned(static_cast<unsigned char>(source[i])); };
    ScalarKalman filter{float(int(static_cast<signed char>(source[0])) + 256 * int(static_cast<signed char>(source[1])))};
    // Reads each little-endian word as unsigned and writes the truncated estimate back in the same
    // byte order; an odd final byte is neither read nor written.
    for (int i = 0; i < length - 1; i += 2) {
        const unsigned value = truncated<unsigned int>(filter.next(float(byteAt(i) | (byteAt(i + 1) << 8))));
        destination[i] = char(value & 0xFF);
        destination[i + 1] = char((value >> 8) & 0xFF);
    }
}

std::vector<unsigned int> DataProcessing::movAvgFilter(const std::vector<unsigned int>& samples)
{
    const int n = int(samples.size());
    std::vector<unsigned int> result(samples.size(), 0);
    // Too short for one full window: left all zero.
    if (n <= kMovingAverageLength)
        return result;
    const int half = kMovingAverageLength / 2;
    // Window i ... i + 19 averages into position i + 10 and i stops at n - 21, so the last centre
    // is n - 11; for n = 25 the centres are 10 to 14.
    for (int i = 0; i <= n - kMovingAverageLength - 1; ++i) {
        unsigned long long sum = 0;
        for (int k = 0; k < kMovingAverageLength; ++k)
            sum += samples[std::size_t(i + k)];
        result[std::size_t(i + half)] = static_cast<unsigned int>(sum / kMovingAverageLength);
    }
    // Indices 0 to 9 take result[10] and n - 10 to n - 1 take result[n - 11], the nearest computed
    // averages.
    std::fill(result.begin(), result.begin() + half, result[std::size_t(half)]);
    std::fill(result.end() - half, result.end(), result[std::size_t(n - half - 1)]);
    return result;
}

std::vector<unsigned int> DataProcessing::filter_Savitzky_Golay(const std::vector<unsigned int>& samples)
{
    const int n = int(samples.size());
    std::vector<unsigned int> result(samples.size(), 0);
    // Too short for one full window: left all zero.
    if (n < 2 * kSmoothingHalfWidth + 1)
        return result;
    for (int i = kSmoothingHalfWidth; i <= n - kSmoothingHalfWidth - 1; ++i) {
        // 32-bit arithmetic that wraps like the original, without signed overflow.
        quint32 sum = 0;
        for (int k = -kSmoothingHalfWidth; k <= kSmoothingHalfWidth; ++k)
            sum += quint32(qint32(467 - 5 * k * k)) * samples[std::size_t(i + k)];
        // A sum that reads negative as a signed 32-bit value is clamped to 0 before dividing.
        result[std::size_t(i)] = unsigned(std::max(qint32(sum), 0)) / kSmoothingNormalisation;
    }
    std::fill(result.begin(), result.begin() + kSmoothingHalfWidth, result[std::size_t(kSmoothingHalfWidth)]);
    std::fill(result.end() - kSmoothingHalfWidth, result.end(), result[std::size_t(n - kSmoothingHalfWidth - 1)]);
    return result;
}

int DataProcessing::getMaxDiff(const QVector<unsigned short>& samples, int start)
{
    // Candidates run from max(start, 0) to n - 21, so window reads end at n - 2; fewer than 21
    // samples, or a start past that point, gives 0.
    const int n = samples.size();
    const auto at = [&samples](int i) { return int(samples[i]); };
    // The window a ... a + 19 holds sample a itself and the 19 after it.
    return firstWithLargest(std::max(start, 0), n - kDiffWindow - 1, 1,
                            [&](int a) { return largestDifferenceAfter(at, a, kDiffWindow - 1, 1); }, 0);
}

int DataProcessing::getMaxDiff_1(std::vector<unsigned short> samples)
{
    const int n = int(samples.size());
    const auto at = [&samples](int i) { return int(samples[std::size_t(i)]); };
    // Each i up to n - 11 is compared with the nine samples after it, reading up to n - 2; a
    // vector of under 11 samples gives 0.
    return firstWithLargest(0, n - 11, 1, [&](int i) { return largestDifferenceAfter(at, i, kShortDiffWindow, 1); }, 0);
}

int DataProcessing::getMaxDiff(char* buffer, int length)
{
    if (!buffer)
        return 0;
    // Returns an even byte offset, not a sample number.
    const auto at = [buffer](int offset) { return signedWordAt(buffer, offset); };
    // Offsets below length - 20 keep all nine following samples inside the buffer.
    return firstWithLargest(0, length - kDiffWindow - 1, 2,
                            [&](int i) { return largestDifferenceAfter(at, i, kShortDiffWindow, 2); }, 0);
}

int DataProcessing::getBackwardsMaxDiff(const std::vector<unsigned short>& samples, int index, int window)
{
    if (samples.empty() || index < 0 || window < 0)
        return 0;
    index = std::min(index, int(samples.size()) - 1);
    // Index 5 with window 3 gives first 3; a window reaching past index stops first at 1.
    const int first = index - std::min(window, index) + 1;
    int bestIndex = 0;
    bool found = false;
    int best = 0;
    // Each k is scored by its rise over the lowest of samples[first ... k - 1]; scanning down with
    // strict > keeps the highest k among equal rises, and no k at all (window under 2 or index 0)
    // gives 0.
    for (int k = index; k > first; --k) {
        int lowest = int(samples[std::size_t(first)]);
        for (int j = first + 1; j < k; ++j)
            lowest = std::min(lowest, int(samples[std::size_t(j)]));
        const int rise = int(samples[std::size_t(k)]) - lowest;
        if (!found || rise > best) {
            best = rise;
            bestIndex = k;
            found = true;
        }
    }
    return bestIndex;
}

int DataProcessing::getBottomWindowStartIndex(const std::vector<unsigned short>& samples, int start, int width)
{
    const int n = int(samples.size());
    if (width <= 0)
        return 0;
    // Slides a width-sample sum from max(start, 0) to n - width - 1 and returns the first start of
    // the largest; a width of zero or less, or too few samples, gives 0.
    return firstWithLargest(std::max(start, 0), n - width - 1, 1, [&](int a) {
        long long sum = 0;
        for (int k = 0; k < width; ++k)
            sum += samples[std::size_t(a + k)];
        return sum;
    }, 0);
}

void DataProcessing::getSegmentsArray(char* buffer, int segments, int segmentLength, int* sums)
{
    if (!buffer || !sums)
        return;
    // The caller provides segments * segmentLength readable bytes and room for segments sums.
    for (int s = 0; s < segments; ++s) {
        int sum = 0;
        for (int k = 0; k < segmentLength; ++k)
            sum += signedByte(buffer, s * segmentLength + k);
        sums[s] = sum;
    }
}

int DataProcessing::getTopSegment(int* values, int count)
{
    if (!values)
        return 0;
    int bestIndex = 0;
    // best starts at 0 with strict >, so only a positive value can win; values all zero or less
    // give index 0, and ties keep the first.
    int best = 0;
    for (int i = 0; i < count; ++i) {
        if (values[i] > best) {
            best = values[i];
            bestIndex = i;
        }
    }
    return bestIndex;
}

int DataProcessing::getTopInsideSegment(char* buffer, int length)
{
    if (!buffer)
        return 0;
    int bestIndex = 0;
    int best = 0;
    for (int i = 0; i < length; ++i) {
        // Same rule on signed bytes: bytes 0x80 and above are negative and never win.
        if (signedByte(buffer, i) > best) {
            best = signedByte(buffer, i);
            bestIndex = i;
        }
    }
    return bestIndex;
}

void DataProcessing::getMaxMinInsideSegment(char* buffer, int length, int* minIndex, int* maxIndex)
{
    if (!buffer || !minIndex || !maxIndex)
        return;
    *minIndex = 0;
    *maxIndex = 0;
    // lowest starts at -1, so the minimum index moves only for bytes below -1; with no such byte,
    // or no positive one, that index stays 0.
    int lowest = -1;
    int highest = 0;
    for (int i = 0; i < length; ++i) {
        const int value = signedByte(buffer, i);
        if (value < lowest) {
            lowest = value;
            *minIndex = i;
        }
        if (value > highest) {
            highest = value;
            *maxIndex = i;
        }
    }
}

int DataProcessing::getIncreasingStart(char* buffer, int offset, int width)
{
    // The window never reaches in front of the buffer.
    const int first = std::max(offset - width, 0);
    // A width of zero or less, or an offset at or before 0, returns offset - width without
    // reading.
    if (!buffer || offset <= first)
        return offset - width;
    int highest = signedByte(buffer, first);
    int lowest = highest;
    for (int i = first; i < offset; ++i) {
        highest = std::max(highest, signedByte(buffer, i));
        lowest = std::min(lowest, signedByte(buffer, i));
    }
    // The threshold lies 30% of the span below the window's peak, so highest 100 and lowest 0 give
    // 70; the backward scan from offset returns the first byte under it, or offset - width when
    // there is none.
    const int threshold = highest - (highest - lowest) * 30 / 100;
    for (int i = offset; i >= first; --i) {
        if (signedByte(buffer, i) < threshold)
            return i;
    }
    return offset - width;
}

int DataProcessing::getBottomStartIndex(char* buffer, int segment, int segmentLength)
{
    if (!buffer)
        return 0;
    const int segmentStart = segment * segmentLength;
    // The top byte's position in the whole buffer; the search back from it spans two segment
    // lengths.
    const int top = segmentStart + getTopInsideSegment(buffer + segmentStart, segmentLength);
    return getIncreasingStart(buffer, top, 2 * segmentLength);
}

int DataProcessing::bottomDetection(const QVector<unsigned short>& samples, double, int)
{
    if (samples.isEmpty())
        qDebug() << "DATA LENGTH IS ZERO";
    return 0;
}

int DataProcessing::bottomDetection(char* buffer, int length, double)
{
    int sums[kSearchSegments] = {};
    getSegmentsArray(buffer, kSearchSegments, length / kSearchSegments, sums);
    return 0;
}

void DataProcessing::detectWindowsInData(const std::vector<unsigned short>&, int, int)
{
}

int DataProcessing::getBestFittingIndex(int)
{
    return -1;
}

int DataProcessing::getBottomIndex(const std::vector<unsigned short>&)
{
    qDebug() << "DataProcessing::getBottomIndex is no longer in use";
    return -1;
}
