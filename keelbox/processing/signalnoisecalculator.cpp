/*
 * Collects three parallel per-ping series and summarises each as the minimum and maximum of its
 * moving means plus the median of its raw values; calculateResults maps the three summaries into
 * one SignalProperties.
 */
#include "processing/signalnoisecalculator.h"

#include "processing/listcalculations.h"

#include <algorithm>

namespace {

struct SeriesSummary
{
    float minimum = 0.0f;
    float maximum = 0.0f;
    float median = 0.0f;
};

SeriesSummary summarise(const QList<float>& series, int averaging)
{
    SeriesSummary summary;
    const int n = series.size();
    // An empty series yields zeros, not the -1 defaults of SignalProperties.
    if (n == 0)
        return summary;
    // An averaging of zero or less, or one longer than the series, means no smoothing. The series
    // 1,5,3 with averaging 2 gives means 3 and 4, so the minimum is 3 and the maximum 4.
    const int w = (averaging <= 0 || averaging > n) ? 1 : averaging;
    for (int start = 0; start + w <= n; ++start) {
        float sum = 0.0f;
        for (int k = start; k < start + w; ++k)
            sum += series[k];
        const float mean = sum / float(w);
        summary.minimum = start == 0 ? mean : std::min(summary.minimum, mean);
        summary.maximum = start == 0 ? mean : std::max(summary.maximum, mean);
    }
    // The median is taken over the raw values, not the moving means.
    summary.median = ListCalculations::calculateMedian(series);
    return summary;
}

} // namespace

void SignalNoiseCalculator::addValues(float signal, float noise, float snr)
{
    // Index 0 holds the signal, 1 the noise and 2 the SNR; size() counts index 0 only.
    m_series[0].append(signal);
    m_series[1].append(noise);
    m_series[2].append(snr);
}

void SignalNoiseCalculator::clear()
{
    for (QList<float>& series : m_series)
        series.clear();
}

SignalProperties SignalNoiseCalculator::calculateResults(int averaging) const
{
    const SeriesSummary signal = summarise(m_series[0], averaging);
    const SeriesSummary noise = summarise(m_series[1], averaging);
    const SeriesSummary snr = summarise(m_series[2], averaging);
    SignalProperties result;
    result.signalMin = signal.minimum;
    result.signalMax = signal.maximum;
    result.signalMedian = signal.median;
    result.noiseMin = noise.minimum;
    result.noiseMax = noise.maximum;
    result.noiseMedian = noise.median;
    result.snrMin = snr.minimum;
    result.snrMax = snr.maximum;
    result.snrMedian = snr.median;
    return result;
}
