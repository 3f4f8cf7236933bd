/*
 * Holds one calibration data set. SNR values are inserted in ascending order, and each depth goes
 * to the same index as its SNR. Once enough values exist, the result is derived from the
 * 10th-percentile SNR and the median SNR: a suggested minimum SNR, a status and a comment.
 */
#include "calibration/calibrationdata.h"

#include <algorithm>

namespace SnrCalibrationNamespace {

namespace {
const float kLowestUsableSnr = 18.0f;
const float kHighestSuggestedSnr = 40.0f;
}

void CalibrationData::clearData()
{
    m_snrValues.clear();
    m_depths.clear();
    m_suggestedSnr = 0.0f;
    m_status = ResultNotMeasured;
    m_comment.clear();
}

void CalibrationData::addMeasurement(float snr, float depth)
{
    // The depth is inserted at the same index, so both lists stay paired after sorting.
    const auto at = std::lower_bound(m_snrValues.begin(), m_snrValues.end(), snr);
    const int index = int(at - m_snrValues.begin());
    m_snrValues.insert(index, snr);
    m_depths.insert(index, depth);
}

void CalibrationData::invalidateData()
{
    // An invalidated set counts as ready, so its channel moves on without collecting more.
    setResult(ResultUnusable, QStringLiteral("Bottom.lost"));
}

bool CalibrationData::isDataReady() const
{
    return m_snrValues.size() > m_requiredCount || m_status == ResultUnusable;
}

int CalibrationData::progressPercentage() const
{
    if (isDataReady())
        return 100;
    // Example: 30 of the 60 required values gives 50, and the integer division rounds down.
    return 100 * m_snrValues.size() / m_requiredCount;
}

void CalibrationData::setResult(int status, const QString& comment)
{
    m_status = status;
    m_comment = comment;
}

void CalibrationData::calculateResults()
{
    const int n = m_snrValues.size();
    if (n < m_requiredCount || m_status == ResultUnusable)
        return;
    // Example: with n = 60, p is the value at index 6 and m the value at index 30.
    const float p = m_snrValues.at(int(float(n) * 0.1f));
    const float m = m_snrValues.at(n / 2);
    // Example: p = 30 and m = 40 give min(25.5, 30) = 25.5.
    m_suggestedSnr = std::min(p - 0.15f * p, m - 0.25f * m);
    // Example: p = 20 and m = 22 give 16.5, which is below 18, so the set is unusable.
    if (m_suggestedSnr < kLowestUsableSnr) {
        setResult(ResultUnusable, QStringLiteral("SNR.too.low"));
        return;
    }
    // When clipped, the ratio check is skipped. Example: p = 50 and m = 60 give 42.5, which
    // becomes 40 and is rated good.
    if (m_suggestedSnr > kHighestSuggestedSnr) {
        m_suggestedSnr = kHighestSuggestedSnr;
        setResult(ResultGood, QStringLiteral("Good.signal"));
        return;
    }
    // Example: p = 30 and m = 40 give r = 0.75, which is not above 0.75, so the set is
    // inconsistent.
    const float r = p / m;
    if (r > 0.85f)
        setResult(ResultGood, QStringLiteral("Good.signal"));
    else if (r > 0.75f)
        setResult(ResultDecent, QStringLiteral("Decent.signal"));
    else
        setResult(ResultInconsistent, QStringLiteral("Inconsistent.signal"));
}

} // namespace SnrCalibrationNamespace
