/*
 * Chooses the active channel's range automatically from the transducer depth, and runs a bottom
 * search when bottom detection asks for a range change. Depth steps go through stepForDepth, which
 * uses fixed thresholds for the three shortest ranges and fractions of the range's metres above
 * them. A search jumps between 5 m, 50 m, 200 m and the maximum range, tracked by flags that
 * setBottomDetected updates. Only the active channel listens to bottom detection; on becoming
 * active it takes the other channel's state through m_other. Range writes go through
 * setCurrentRangeEnum, while rangeChanged only records the new index.
 */
#include "autofunctions/rangeautofunction.h"

#include "processing/bottomdetection.h"
#include "settings/esoptionssetup.h"
#include "settings/esruntime.h"
#include "settings/essetup.h"
#include "settings/estransducersetup.h"
#include "settings/rangevaluefromenumcalculator.h"
#include "settings/snrcalibrationsetup.h"

namespace {
// After this marker, the next valid depth counts as a change of zero.
const float kNoDepth = -1.0f;
const int k5m = 0;
const int k20m = 2;
const int k50m = 3;
const int k150m = 5;
const int k200m = 6;
const int kWaiting = 0;
const int kManualDepthEntry = 2;
}

RangeAutoFunction::RangeAutoFunction(ESSetup* setup, ESRuntime* runtime, int channel, QObject* parent)
    : ESTransducerAutoFunctions(setup, runtime, channel, parent)
{
    // The tracked range and its predecessor both start from the transducer's setting.
    m_currentRange = m_transducer->getRange();
    m_previousRange = m_currentRange;
    m_maximumRange = RangeValueFromEnumCalculator::getMaxRangeEnum_FromMaxRangeIndex(m_transducer->getMaxRange());
    connect(m_transducer, &EsTransducerSetup::MaxRangeChanged, this, &RangeAutoFunction::maxRangeEnumChanged);
    connect(m_options, &ESOptionsSetup::RequestDefaultAutoSensorSettingsChanged, this,
            &RangeAutoFunction::setDefaultAutoSettings);
    connect(setup->getSnrCalibSetup(), &SnrCalibrationSetup::StatusChanged, this,
            &RangeAutoFunction::setSnrCalibrationState);
    // This picks the one-argument overload, which passes no forced recalculation and reaches this
    // class's depthChanged through the virtual call.
    connect(runtime, &ESRuntime::DepthTransducerChanged, this,
            static_cast<void (ESTransducerAutoFunctions::*)(double)>(&ESTransducerAutoFunctions::depthChanged));
    if (isActiveChannel())
        connectToBottomDetection();
}

void RangeAutoFunction::connectToBottomDetection()
{
    // An existing connection is kept, so repeated activation does not connect twice.
    if (m_bottomConnection)
        return;
    m_bottomConnection = connect(BottomDetection::instance(m_channel), &BottomDetection::needToChangeSensorRange,
                                 this, static_cast<void (RangeAutoFunction::*)()>(
                                           &RangeAutoFunction::changeRangeToDetectBottom));
}

void RangeAutoFunction::rangeChanged(int range_index)
{
    // Repeating the same index keeps the earlier previous range.
    if (range_index == m_currentRange)
        return;
    m_previousRange = m_currentRange;
    m_currentRange = range_index;
}

void RangeAutoFunction::setAutoFunctionsOnOff(int value)
{
    // A value of 0 means on. Turning the function on resynchronises the tracked ranges and re-runs
    // the last depth.
    m_autoFunctionsOn = value == 0;
    if (!m_autoFunctionsOn)
        return;
    m_currentRange = m_transducer->getRange();
    m_previousRange = m_currentRange;
    depthChanged(double(m_lastDepth), true);
}

void RangeAutoFunction::maxRangeEnumChanged(int max_range_enum)
{
    m_maximumRange = RangeValueFromEnumCalculator::getMaxRangeEnum_FromMaxRangeIndex(max_range_enum);
}

void RangeAutoFunction::setSnrCalibrationState(int v)
{
    if (v == kWaiting) {
        maxRangeEnumChanged(m_transducer->getMaxRange());
    } else if (v == kManualDepthEntry) {
        // Manual depth entry lifts the maximum to the 200 m index and moves the active channel to
        // 5 m.
        m_maximumRange = k200m;
        if (isActiveChannel())
            setCurrentRangeEnum(k5m);
    }
}

void RangeAutoFunction::setCurrentRangeEnum(int range_index)
{
    const int old = m_transducer->getRange();
    // The setter's own mark is bypassed; the mark carries "_auto" only while automatic functions
    // are on.
    m_transducer->setRange_WithoutMarkSignal(range_index);
    if (range_index != old)
        emitMark(m_transducer, QStringLiteral("Range"), m_autoFunctionsOn ? QStringLiteral("_auto") : QString());
    publish(m_transducer, QStringLiteral("Range"));
}

void RangeAutoFunction::incrementRange()
{
    if (m_currentRange + 1 <= m_maximumRange)
        setCurrentRangeEnum(m_currentRange + 1);
}

void RangeAutoFunction::decrementRange()
{
    // A step down during a search is recorded; changeRangeToDetectBottom reads it to restart at 5
    // m.
    if (m_searching)
        m_steppedDownDuringSearch = true;
    if (m_currentRange - 1 >= 0)
        setCurrentRangeEnum(m_currentRange - 1);
}

void RangeAutoFunction::decrementToSmallestFittingRange(float required_depth)
{
    if (m_searching)
        m_steppedDownDuringSearch = true;
    // Never below 20 m; no fitting range keeps the present one.
    for (int i = k20m; i <= m_maximumRange; ++i) {
        if (rangeInMeters(i) > required_depth) {
            if (i != m_currentRange)
                setCurrentRangeEnum(i);
            return;
        }
    }
}

void RangeAutoFunction::depthChanged(double depth, bool)
{
    const float d = float(depth);
    // An inactive channel only remembers the depth, so it can be handed over when this channel
    // becomes active.
    if (!isActiveChannel()) {
        m_lastDepth = d;
        return;
    }
    if (!m_autoFunctionsOn || !m_bottomDetected)
        return;
    if (d < 0.0f) {
        m_lastDepth = kNoDepth;
        return;
    }
    m_shallow = d < 20.0f;
    // The predicted depth extrapolates one step. For example, 12 m then 13.6 m predicts 15.2 m,
    // which moves the 20 m range up although 13.6 is under 14.
    const float change = m_lastDepth == kNoDepth ? 0.0f : d - m_lastDepth;
    m_lastDepth = d;
    stepForDepth(d, d + change);
}

void RangeAutoFunction::stepForDepth(float depth, float predicted)
{
    switch (m_currentRange) {
    case 0:
        if (depth > 3.0f)
            incrementRange();
        return;
    case 1:
        if (depth < 2.0f)
            decrementRange();
        else if (depth > 7.0f)
            incrementRange();
        return;
    case 2:
        if (depth < 5.5f)
            decrementRange();
        else if (depth > 14.0f || (depth > 13.0f && predicted > 15.0f))
            incrementRange();
        return;
    default:
        break;
    }
    // Above index 2, the upper threshold uses the transducer's range and the lower one uses the
    // range below it. If r is 100 m, any depth over 70 m steps up. If l is 50 m, any depth under
    // 27.5 m steps down to the smallest range above 1.33 times the depth.
    const float r = rangeInMeters(m_transducer->getRange());
    if (depth > 0.7f * r || (depth > 0.65f * r && predicted > 0.75f * r)) {
        incrementRange();
        return;
    }
    const float l = rangeInMeters(m_currentRange - 1);
    if (depth < 0.55f * l || (depth < 0.65f * l && predicted < 0.45f * l))
        decrementToSmallestFittingRange(depth * 1.33f);
}

void RangeAutoFunction::setBottomDetected(bool detected)
{
    // During a search, each detection counts up to m_searchLimit, and one more ends the search.
    if (m_searching && detected) {
        m_foundDuringSearch = true;
        if (m_searchCounter < m_searchLimit)
            ++m_searchCounter;
        else
            m_searching = false;
    }
    // Losing the bottom clears the depth. Only the change from found to lost sets the previous
    // range to the maximum, which steers the next shallow search.
    if (!detected) {
        m_lastDepth = kNoDepth;
        if (m_bottomDetected)
            m_previousRange = m_maximumRange;
    }
    m_bottomDetected = detected;
}

void RangeAutoFunction::setParams_InRangeChangeToDetectBottom()
{
    m_searching = true;
    m_foundDuringSearch = false;
    m_steppedDownDuringSearch = false;
    m_searchCounter = 0;
}

void RangeAutoFunction::changeRangeToDetectBottom(bool)
{
    if (!isActiveChannel() || !m_autoFunctionsOn)
        return;
    // A bottom found during the last search but lost before the count reached its limit, after a
    // step down from above 50 m, restarts the search at 5 m.
    if (m_foundDuringSearch && m_searchCounter < m_searchLimit && m_steppedDownDuringSearch
        && m_currentRange > k50m) {
        setParams_InRangeChangeToDetectBottom();
        setCurrentRangeEnum(k5m);
        return;
    }
    setParams_InRangeChangeToDetectBottom();
    // In shallow water, a range above 20 m drops to 5 m. Otherwise the choice follows the previous
    // range: 200 m when it is up to 150 m, 50 m when it is at or above the maximum, and the
    // maximum in between.
    if (m_shallow) {
        if (m_currentRange > k20m)
            setCurrentRangeEnum(k5m);
        else if (m_previousRange <= k150m)
            setCurrentRangeEnum(k200m);
        else if (m_previousRange >= m_maximumRange)
            setCurrentRangeEnum(k50m);
        else
            setCurrentRangeEnum(m_maximumRange);
        return;
    }
    // In deep water the search climbs from up to 20 m to 50 m, then from up to 150 m to 200 m,
    // then to the maximum, and at the maximum it wraps to 5 m.
    if (m_currentRange <= k20m)
        setCurrentRangeEnum(k50m);
    else if (m_currentRange <= k150m)
        setCurrentRangeEnum(k200m);
    else if (m_currentRange < m_maximumRange)
        setCurrentRangeEnum(m_maximumRange);
    else
        setCurrentRangeEnum(k5m);
}

void RangeAutoFunction::activeChannelChanged(int channel)
{
    ESTransducerAutoFunctions::activeChannelChanged(channel);
    if (!isActiveChannel()) {
        disconnect(m_bottomConnection);
        // The handle is cleared so that connectToBottomDetection reconnects when the channel
        // becomes active again.
        m_bottomConnection = QMetaObject::Connection();
        return;
    }
    connectToBottomDetection();
    // The connection is made before the copy, because the copy may start a search itself.
    copyDataFromOtherChannel();
}

void RangeAutoFunction::copyDataFromOtherChannel()
{
    if (!m_other)
        return;
    // The other channel's setting, not its tracked copy: a switch made while
    // its range change is still being announced must not hand over the old
    // range (the new channel would switch straight back).
    const int otherRange = m_other->m_transducer->getRange();
    m_bottomDetected = m_other->m_bottomDetected;
    m_lastDepth = m_other->m_lastDepth;
    // The other channel's range is clamped to this channel's maximum.
    setCurrentRangeEnum(std::min(otherRange, m_maximumRange));
    if (m_other->m_previousRange == m_other->m_maximumRange)
        m_previousRange = m_maximumRange;
    m_searchCounter = m_other->m_searchCounter;
    m_searching = m_other->m_searching;
    m_steppedDownDuringSearch = m_other->m_steppedDownDuringSearch;
    m_shallow = m_other->m_shallow;
    // When the other channel searched without a bottom up to its own smaller maximum, the search
    // continues here, since this channel can go deeper. In shallow water, setting the tracked
    // range to 5 m sends the search through the previous-range branch.
    if (!m_bottomDetected && m_searching && otherRange == m_other->m_maximumRange
        && m_other->m_maximumRange < m_maximumRange) {
        if (m_shallow) {
            m_previousRange = m_currentRange;
            m_currentRange = k5m;
        }
        changeRangeToDetectBottom(true);
    }
}

void RangeAutoFunction::setDefaultAutoSettings(int v)
{
    // A value of 0 is no request.
    if (v == 0)
        return;
    const int a = m_options->getAutoFunctions();
    const int p = m_options->getPulseWidthAutoFunction();
    // The auto-functions option is set to the other value and then back to its own; the
    // pulse-width option is then rewritten with its value and published.
    m_options->setAutoFunctions((a + 1) % 2);
    m_options->setAutoFunctions(a);
    m_options->setPulseWidthAutoFunction(p);
    publish(m_options, QStringLiteral("PulseWidthAutoFunction"));
}
