/*
 * Keeps a channel's combined gain in range from two sources. A range change sets a start gain or
 * caps the present one. Each ping's sample vector, passed to checkIfMaximumIsInsideLimits, steps
 * the gain down when a zone is too strong, or up after weak echoes. The samples are split into 25
 * equal zones, each judged by its own SignalStrengthTracker; the trackers restart after a step
 * down and after a range change without a bottom. Every gain write goes through
 * setCurrentGainIndex, which skips unchanged values and publishes the rest.
 */
#include "autofunctions/gainautofunction.h"

#include "settings/esautofunctionssetup.h"
#include "settings/essetup.h"
#include "settings/estransducersetup.h"
#include "settings/gainautofunctionsetup.h"

#include <QDebug>

#include <algorithm>

namespace {
// Sample vectors whose length this does not divide are ignored.
const int kZones = 25;
const int kHighestGain = 11;
}

GainAutoFunction::GainAutoFunction(ESSetup* setup, ESRuntime* runtime, int channel, QObject* parent)
    : ESTransducerAutoFunctions(setup, runtime, channel, parent)
    , m_gainSettings(setup->getAutoFunctionsSetup()->getGainSetup())
    , m_zoneTrackers(kZones)
{
}

void GainAutoFunction::depthChanged(double, bool)
{
    qDebug() << "GainAutoFunction::depthChanged() is not implemented!";
}

int GainAutoFunction::maxGainForRange(int range_index) const
{
    // Range indices 0 to 2 share one configured cap, index 3 has its own, and any higher index
    // allows the highest gain.
    if (range_index < 3)
        return m_gainSettings->getMaxGainAtLessThan50m();
    if (range_index == 3)
        return m_gainSettings->getMaxGainAt50m();
    return kHighestGain;
}

void GainAutoFunction::incrementGain()
{
    const int gain = m_transducer->getCombinedGain();
    // Steps up only from 10 or less, so the result never passes 11.
    if (gain <= kHighestGain - 1)
        setCurrentGainIndex(gain + 1, -1);
}

void GainAutoFunction::decrementGain()
{
    const int gain = m_transducer->getCombinedGain();
    if (gain > 0)
        setCurrentGainIndex(gain - 1, -1);
}

void GainAutoFunction::setCurrentGainIndex(int gain_index, int max_gain_index)
{
    // A cap of -1 means no cap; otherwise the index is clamped. For example, index 6 with cap 4
    // gives 4, and with cap 8 gives 6.
    const int result = max_gain_index != -1 && gain_index >= max_gain_index ? max_gain_index : gain_index;
    if (result == m_transducer->getCombinedGain())
        return;
    m_transducer->setCombinedGainFromAutoFunction(result);
    publish(m_transducer, QStringLiteral("CombinedGain"));
}

void GainAutoFunction::resetTrackers()
{
    for (SignalStrengthTracker& tracker : m_zoneTrackers)
        tracker.reset();
}

void GainAutoFunction::rangeChanged(int range_index)
{
    if (!m_autoFunctionsOn)
        return;
    // With the bottom found, the present gain is kept and only lowered to the new range's cap.
    if (m_bottomDetected) {
        setCurrentGainIndex(m_transducer->getCombinedGain(), maxGainForRange(range_index));
        return;
    }
    resetTrackers();
    // Without a bottom, a start gain of 1, 6, 9 or 11 is chosen by range, and the first two are
    // bounded by their configured caps.
    if (range_index <= 2)
        setCurrentGainIndex(1, m_gainSettings->getMaxGainAtLessThan50m());
    else if (range_index == 3)
        setCurrentGainIndex(6, m_gainSettings->getMaxGainAt50m());
    else if (range_index == 4)
        setCurrentGainIndex(9, -1);
    else
        setCurrentGainIndex(11, -1);
}

bool GainAutoFunction::anyZoneTooStrong(const std::vector<unsigned int>& samples, int starting_index, int zoneLength)
{
    // limitOf maps a percentage onto the 16-bit sample scale; for example, 90 gives 58981.
    const unsigned int upper = limitOf(m_gainSettings->getSignalMaxUpperLimitPercentage());
    // Zones that end before the starting index start counting again.
    int first = 0;
    // Example: with zone length 40 and starting index 100, zones 0 and 1 (ending at 40 and 80) are
    // reset, and zone 2 is tested from sample 100 to 120.
    while (first < kZones && (first + 1) * zoneLength < starting_index)
        m_zoneTrackers[first++].reset();
    bool hit = false;
    // The last zone is never tested.
    for (int j = first; j < kZones - 1; ++j) {
        const int from = j == first ? std::max(starting_index, j * zoneLength) : j * zoneLength;
        const int to = (j + 1) * zoneLength;
        if (from >= to)
            continue;
        if (m_zoneTrackers[j].checkIfMaximumIsInsideLimits(samples.begin() + from, samples.begin() + to, upper)) {
            qDebug() << "SIG TOO STRONG AT ZONE: " << j << ", Start index: " << starting_index;
            hit = true;
        }
    }
    return hit;
}

void GainAutoFunction::checkIfMaximumIsInsideLimits(const std::vector<unsigned int>& samples, int starting_index,
                                                    int window_begin, int window_end)
{
    if (!m_autoFunctionsOn)
        return;
    const int n = int(samples.size());
    // Indices must lie inside the vector and the window must not be empty; otherwise the ping is
    // ignored. A negative starting index or window start is clamped to 0 below.
    if (starting_index >= n || window_begin >= n || window_end >= n || window_end <= window_begin)
        return;
    // For example, 1000 samples give zones of 40. A length of 1010 is skipped because 25 does not
    // divide it, and fewer than 25 samples give a zone length of 0.
    const int zoneLength = n / kZones;
    if (zoneLength * kZones != n || zoneLength == 0)
        return;
    // A strong zone wins over a weak window: gain drops one step, the weak count restarts, and all
    // trackers restart so the next ping is judged at the new gain.
    if (anyZoneTooStrong(samples, std::max(starting_index, 0), zoneLength)) {
        m_weakSignalCounter = 0;
        decrementGain();
        resetTrackers();
        return;
    }
    const int begin = std::max(window_begin, 0);
    // The window end is exclusive; the window's peak decides whether the echo is weak.
    const unsigned int m = *std::max_element(samples.begin() + begin, samples.begin() + window_end);
    if (m >= limitOf(m_gainSettings->getSignalMaxLowerLimitPercentage()))
        return;
    // The counter is not cleared by a ping that is not weak, only by a step or a strong zone. With
    // the limit at 1, every weak ping qualifies.
    if (++m_weakSignalCounter < m_weakSignalLimit)
        return;
    m_weakSignalCounter = 0;
    // Steps up only while the cap for the transducer's range is above the present gain.
    if (maxGainForRange(m_transducer->getRange()) > m_transducer->getCombinedGain())
        incrementGain();
}
