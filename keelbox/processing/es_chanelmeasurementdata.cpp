/*
 * Stores one channel's per-ping data and clears the complete measurement vector in place. Filtered
 * samples arrive either as unsigned ints, which are halved with values too large for 16 bits
 * marked, or ready as unsigned shorts, and getFilteredMeasurementData exposes them as bytes
 * without copying. Noise removal zeroes samples under a level, either one level for the whole
 * vector or per depth zone, with the zones placed on the vector by m_range.
 */
#include "processing/es_chanelmeasurementdata.h"

#include "net/throttledlog.h"

#include <QDebug>

#include <algorithm>

namespace {
constexpr unsigned int kLargestHalvedValue = 131067;
constexpr unsigned short kTooHigh = 65534;
}

Es_chanelMeasurementData::Es_chanelMeasurementData()
    : m_completeBinaryMeasurement(5041, char(0xFF))
    , m_reducedMeasurementData(500, char(0xFF))
    , m_blankData(5000, char(0xFF))
    , m_completeMeasurementVector(2500, 0)
    , m_receivedTimeStamp(QStringLiteral("-/-"))
    , m_receivedDateStamp(QStringLiteral("-/-"))
{
}

void Es_chanelMeasurementData::setNoiseLevels(int calculated, int test)
{
    m_calculatedNoiseLevel = calculated;
    m_testNoiseLevel = test;
}

void Es_chanelMeasurementData::setCompleteMeasurementVector(const std::vector<unsigned int>& samples)
{
    m_completeMeasurementVector = samples;
}

void Es_chanelMeasurementData::setFilteredMeasurementVector(const std::vector<unsigned int>& samples)
{
    m_filteredMeasurementVector.resize(samples.size());
    int tooHigh = 0;
    unsigned int highest = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const unsigned int x = samples[i];
        // 131067 >> 1 is 65533, so every kept value stays below the 65534 given to larger samples.
        if (x <= kLargestHalvedValue) {
            m_filteredMeasurementVector[i] = static_cast<unsigned short>(x >> 1);
        } else {
            m_filteredMeasurementVector[i] = kTooHigh;
            ++tooHigh;
            highest = std::max(highest, x);
        }
    }
    // A strong echo does this on every ping: one line now and then, counted.
    if (tooHigh > 0) {
        // One static log serves every channel and call; each message reports only this ping's
        // largest value and count.
        static ThrottledLog log;
        log.write(QStringLiteral("!!! To high (setFilteredMeasurementVector): %1 (%2 samples of the ping)")
                      .arg(highest)
                      .arg(tooHigh));
    }
}

void Es_chanelMeasurementData::setFilteredMeasurementVector(const std::vector<unsigned short>& samples)
{
    m_filteredMeasurementVector = samples;
}

void Es_chanelMeasurementData::setFilteredMeasurementVector(std::vector<unsigned short>&& samples)
{
    m_filteredMeasurementVector = std::move(samples);
}

QByteArray Es_chanelMeasurementData::getFilteredMeasurementData() const
{
    // The samples are stored least significant byte first on the board and
    // on every machine this runs on; the array shares their storage.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the filtered image is sent little-endian");
    // fromRawData does not copy, so the array is usable only until the vector is next set, resized
    // or destroyed.
    return QByteArray::fromRawData(reinterpret_cast<const char*>(m_filteredMeasurementVector.data()),
                                   int(m_filteredMeasurementVector.size() * sizeof(unsigned short)));
}

void Es_chanelMeasurementData::clearBelow(std::size_t from, std::size_t to, unsigned int level)
{
    // to is clamped to the vector's end, and a from at or past to clears nothing.
    to = std::min(to, m_completeMeasurementVector.size());
    for (std::size_t i = from; i < to; ++i) {
        if (m_completeMeasurementVector[i] < level)
            m_completeMeasurementVector[i] = 0;
    }
}

void Es_chanelMeasurementData::substractNoise(unsigned int level)
{
    clearBelow(0, m_completeMeasurementVector.size(), level);
}

void Es_chanelMeasurementData::substractNoise(unsigned int deepLevel, unsigned int level25m,
                                              unsigned int level50m, unsigned int level100m)
{
    const std::size_t n = m_completeMeasurementVector.size();
    const float r = m_range;
    // The end of the zone up to a depth, with the range spread over the vector.
    auto zoneEnd = [n, r](float depth) {
        const float end = depth / r * float(n);
        return end >= float(n) ? n : std::size_t(std::max(0.0f, end));
    };
    // Under 30 the whole vector uses the 25 level, which also keeps a zero range out of the
    // division. With range 60 over 2500 samples the 25 zone ends at 1041 and the 50 zone at 2083,
    // and later samples stay untouched because 60 is not above 95.
    std::size_t end = r < 30.0f ? n : zoneEnd(25.0f);
    clearBelow(0, end, level25m);
    if (r > 45.0f) {
        const std::size_t start = end;
        // max(start, ...) keeps a zone from ending before the one in front of it.
        end = std::max(start, zoneEnd(50.0f));
        clearBelow(start, end, level50m);
    }
    if (r > 95.0f) {
        const std::size_t start = end;
        end = std::max(start, zoneEnd(100.0f));
        clearBelow(start, end, level100m);
    }
    if (r > 145.0f && end < n)
        clearBelow(end, n, deepLevel);
}

void Es_chanelMeasurementData::cutOutSignal_InFrontOf_CalculatedStartingIndex()
{
    // An index of 0 or less, or at or past the end, leaves the vector as it is; otherwise samples
    // 0 to index - 1 become 0.
    if (m_calculatedStartingIndex <= 0 || std::size_t(m_calculatedStartingIndex) >= m_completeMeasurementVector.size())
        return;
    std::fill(m_completeMeasurementVector.begin(), m_completeMeasurementVector.begin() + m_calculatedStartingIndex, 0u);
}

void Es_chanelMeasurementData::cutOffSamplesAboveIndex(int index)
{
    // A negative index or one at or past the end changes nothing; otherwise every sample from
    // index on becomes 0.
    if (index < 0 || std::size_t(index) >= m_completeMeasurementVector.size())
        return;
    std::fill(m_completeMeasurementVector.begin() + index, m_completeMeasurementVector.end(), 0u);
}
