#include "processing/dataprocessing.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kProcessNoise = 0.042f;
constexpr float kMeasurementNoise = 9.1f;

// The error the filter settles at: the root of P^2 + Q P - Q R = 0.
float settledError()
{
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
    explicit ScalarKalman(float first, float error = 0.0f) : m_estimate(first), m_error(error) {}
    float next(float measurement)
    {
        m_error = m_error + kProcessNoise;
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
    return value > 0.0f ? T(value) : T(0);
}

constexpr int kMovingAverageLength = 20;
constexpr int kSmoothingHalfWidth = 12;
constexpr int kSmoothingNormalisation = 5175;

} // namespace

std::vector<unsigned int> DataProcessing::kalmanFilter_1(const std::vector<unsigned int>& samples, unsigned int start)
{
    std::vector<unsigned int> result(samples.size(), 0);
    if (start >= samples.size())
        return result;
    // Started with no error, the gain would be a fifteenth of its settled
    // value and grow over some 40 samples, dragging the first sample's level
    // over an echo just behind the start (a bottom just below the blanking);
    // the ping's filter starts settled instead.
    ScalarKalman filter{float(samples[start]), settledError()};
    for (std::size_t i = start; i < samples.size(); ++i)
        result[i] = truncated<unsigned int>(filter.next(float(samples[i])));
    return result;
}

QVector<unsigned short> DataProcessing::kalmanFilter(const QVector<unsigned short>& samples)
{
    QVector<unsigned short> result(samples.size(), 0);
    if (samples.isEmpty())
        return result;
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
    for (int i = 0; i <= n - kMovingAverageLength - 1; ++i) {
        unsigned long long sum = 0;
        for (int k = 0; k < kMovingAverageLength; ++k)
            sum += samples[std::size_t(i + k)];
        result[std::size_t(i + half)] = static_cast<unsigned int>(sum / kMovingAverageLength);
    }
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
        result[std::size_t(i)] = unsigned(std::max(qint32(sum), 0)) / kSmoothingNormalisation;
    }
    std::fill(result.begin(), result.begin() + kSmoothingHalfWidth, result[std::size_t(kSmoothingHalfWidth)]);
    std::fill(result.end() - kSmoothingHalfWidth, result.end(), result[std::size_t(n - kSmoothingHalfWidth - 1)]);
    return result;
}
