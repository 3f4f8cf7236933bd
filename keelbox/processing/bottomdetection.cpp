/*
 * Turns each ping into a bottom depth. getBottomDepthInMeters only stores the first two pings and
 * rescales the kept state when the resolution changes. getBottomIndex then derives a window length
 * from pulse width, sound speed and resolution, filters the ping, finds rising edges, fits them to
 * the tracks, picks one, refines it and updates the counters. Track histories, counters and the
 * last pings persist between calls in the detector that instance() shares, so pings must arrive in
 * order. A lasting loss emits needToChangeSensorRange and resets everything.
 */
#include "processing/bottomdetection.h"

#include "processing/noisedetection.h"
#include "settings/esdataclass.h"
#include "settings/esdiagnosticssetup.h"
#include "settings/essetup.h"

#include <QCoreApplication>
#include <QDebug>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {
// A setting counts as on when it reads 0.
constexpr int kOn = 0;
// Setting value that refines shallow results as if they were deep.
constexpr int kAsDeep = 1;
constexpr int kMaxWindowLength = 200;
constexpr int kNearDistance = 220;
// Returned as the index, and as the depth by the early exits of getBottomDepthInMeters, when there
// is no bottom.
constexpr int kNoBottom = -100;
// Depth in metres at or below which refinement is skipped, unless the shallow setting asks for it.
constexpr float kShallowRefinementLimit = 7.0f;
// Half-widths in samples of the track windows, narrowest first. The last one is also the near
// distance for edges around the bottom.
const QVector<int> kFittingWindows{50, 100, 160, 220};
}

QMap<int, BottomDetection*> BottomDetection::m_instances;

BottomDetection::BottomDetection(QObject* parent)
    : QObject(parent)
    , m_settings(ESDataClass::instance()->getESSetup()->getDiagnosticsSetup())
{
    resetParameters();
}

BottomDetection* BottomDetection::instance(int)
{
    // One detector for both channels, kept until the program ends.
    if (!m_instances.contains(-1)) {
        // Owned by the application, so that it goes when the program ends.
        auto* detector = new BottomDetection(QCoreApplication::instance());
        // Dropping the entry on destruction makes a later call create a new detector instead of
        // returning a deleted one.
        QObject::connect(detector, &QObject::destroyed, [] { m_instances.remove(-1); });
        m_instances.insert(-1, detector);
    }
    return m_instances.value(-1);
}

// Example: 50 % adds -10 × log10(0.5) ≈ 3.0 dB to SNRs when the correction setting is on, 10 %
// adds -15 × -1 = 15 dB, and 100 % adds 0. The stored percentage stays unclamped.
void BottomDetection::setSensorPowerPercentage(float percentage)
{
    // Below 1 % the correction would grow without bound (infinite at 0 %).
    const float p = std::max(percentage, 1.0f);
    m_sensorPowerPercentage = percentage;
    const float ratio = std::log10(p / 100.0f);
    m_snrPowerCorrection = p < 25.0f ? -15.0f * ratio : -10.0f * ratio;
}

void BottomDetection::applySnrPowerCorrection(float& snr) const
{
    if (m_settings->getBottomDetectionSnrPowCorrection() == kOn)
        snr += m_snrPowerCorrection;
}

// Also forgets the stored pings, so the next two pings are only stored. Setting m_resolution to -1
// lets the next ping's resolution be adopted without rescaling.
void BottomDetection::resetParameters()
{
    m_previousInputData.clear();
    m_olderInputData.clear();
    m_received.clear();
    m_blankingDistanceInSamples = 0;
    m_resolution = -1;
    m_validBottomCandidateIndexes.fill(0, m_trackCount);
    m_trackIndexes.fill(0, m_trackCount);
    m_trackHistories.fill(QVector<int>(m_historyLength, 0), m_trackCount);
    m_edgeIndexes.fill(0, m_edgeCount);
    m_edgeStrengths.fill(0, m_edgeCount);
    m_selectedTrack = 0;
    m_bottomDetected = false;
    m_bottomIndexHistory.clear();
    m_aboutToLoseBottomCounter = 0;
    m_lostBottomCounter = 0;
    m_bottomDetectedCounter = 0;
    m_unfilteredRetryCount = 0;
    m_needToChangeRange = false;
    m_repeatSearch = false;
    m_spikeFilterSuppressed = false;
    m_highestPeaksIndexes.fill(0, m_highestPeaksCount);
    m_highestPeaksRmsValues.fill(0.0f, m_highestPeaksCount);
    m_highestPeaksSnrValues.fill(0.0f, m_highestPeaksCount);
}

float BottomDetection::getBottomDepthInMeters(const std::vector<unsigned int>& data,
                                              const std::vector<unsigned int>& raw, int resolution, int pulseWidth,
                                              int speed, int frequency)
{
    if (resolution <= 0) {
        qDebug().noquote() << QStringLiteral("Bottom detection: sampling resolution %1 cm, no bottom searched")
                                  .arg(resolution);
        return float(kNoBottom);
    }
    if (data.empty()) {
        qDebug().noquote() << QStringLiteral("Bottom detection: the ping holds no samples, no bottom searched");
        return float(kNoBottom);
    }
    if (m_resolution == -1) {
        m_resolution = resolution;
        m_previousResolution = resolution;
    }
    // The first ping fills m_previousInputData and the second fills m_olderInputData; neither is
    // searched.
    if (m_previousInputData.empty()) {
        m_previousInputData = data;
        return float(kNoBottom);
    }
    if (m_olderInputData.empty()) {
        m_olderInputData = data;
        return float(kNoBottom);
    }
    if (resolution != m_resolution)
        rescaleToResolution(resolution);
    // Example: index 1500 at 2 cm per sample gives 30.0 m.
    return float(getBottomIndex(data, raw, resolution, pulseWidth, speed, frequency) * resolution / 100.0);
}

void BottomDetection::rescaleToResolution(int resolution)
{
    // f is the old resolution over the new one. Going from 2 cm to 4 cm halves every index, so
    // 1000 becomes 500. An index past the stored ping's length falls back to 0, which frees its
    // track.
    const float f = float(m_resolution) / float(resolution);
    const int n = int(m_previousInputData.size());
    const auto scaledIndex = [f, n](int index) {
        const int scaled = int(float(index) * f);
        return scaled < n ? scaled : 0;
    };
    m_bottomIndex = scaledIndex(m_bottomIndex);
    m_bottomIndexWithoutRefinement = scaledIndex(m_bottomIndexWithoutRefinement);
    for (int& index : m_trackIndexes)
        index = scaledIndex(index);
    for (int& entry : m_bottomIndexHistory)
        entry = int(float(entry) * f);
    // For coarser samples (f < 1) the buffer fills forwards, with sample k taking sample k / f, so
    // no slot is read after being written; the tail beyond size × f is zeroed. For finer samples
    // it fills backwards for the same reason, e.g. f = 2 gives buffer[k] = buffer[k / 2].
    const auto resample = [f](std::vector<unsigned int>& buffer) {
        const std::size_t size = buffer.size();
        if (f < 1.0f) {
            for (std::size_t k = 0; k < size; ++k) {
                const std::size_t from = std::size_t(float(k) / f);
                if (from >= size)
                    break;
                buffer[k] = buffer[from];
            }
            const std::size_t tail = std::min(size, std::size_t(float(size) * f));
            std::fill(buffer.begin() + long(tail), buffer.end(), 0u);
        } else {
            for (std::size_t k = size; k-- > 0;)
                buffer[k] = buffer[std::min(size - 1, std::size_t(float(k) / f))];
        }
    };
    resample(m_previousInputData);
    resample(m_olderInputData);
    // The pings as received are not resampled: the levels in front of the
    // search and a window of the new length are not comparable with them, so
    // the next ping forgets them.
    m_previousResolution = m_resolution;
    m_resolution = resolution;
}

int BottomDetection::windowLengthInSamples(int resolution, int pulseWidth, int speed, int frequency) const
{
    const bool highFrequency = frequency == 0;
    float factor = float(m_settings->getBottomDetectionWindowWidth());
    if (!highFrequency && resolution > 1)
        factor *= 1.5f;
    const float length = float(speed) * factor * float(pulseWidth) / (float(resolution) * 10000.0f);
    if (!(length >= 1.0f))
        return 0;
    return length >= float(kMaxWindowLength) ? kMaxWindowLength : int(length);
}

int BottomDetection::getBottomIndex(const std::vector<unsigned int>& data, const std::vector<unsigned int>& raw,
                                    int resolution, int pulseWidth, int speed, int frequency)
{
    if (resolution <= 0)
        return kNoBottom;
    m_inputData = data;
    m_minNumberOfNonZeroWindows = m_settings->getBottomDetectionMinNumberOfNonZeroWindows();
    m_aboutToLoseBottomLimit = m_settings->getBottomDetectionAboutToLoseBottomLimit();
    m_lostBottomLimit = m_settings->getBottomDetectionLostBottomLimit();

    const int windowLength = windowLengthInSamples(resolution, pulseWidth, speed, frequency);
    if (windowLength == 0) {
        qDebug().noquote() << "Bottom detection algorithm is not working, because pulse width is too low for "
                              "current range.\nTurn on pulse width auto function or increase pulse width manually!";
        return kNoBottom;
    }
    m_windowWidth = windowLength;
    noteReceivedPing(raw, resolution, windowLength);
    // Refinement needs more than three detected pings before this one. After the search it also
    // needs a still-detected bottom that is not being held.
    bool refine = m_bottomDetectedCounter > 3;
    if (m_settings->getBottomDetectionInterferenceReduction() != kOn)
        m_spikeFilterSuppressed = true;
    calculateCurrentSlope();

    bool spikeFilterUsed = false;
    // The search repeats only when fitNewIndexes asks for a pass without the spike filter and
    // refinement is allowed. spikeFilterUsed records the last pass.
    do {
        m_repeatSearch = false;
        spikeFilterUsed = !m_spikeFilterSuppressed;
        searchEdges(data, windowLength);
    } while (m_repeatSearch && refine);

    int result = getBestFittingIndex();
    if (refine)
        refine = m_bottomDetected && m_aboutToLoseBottomCounter == 0;
    result = refineResult(result, windowLength, refine);

    static const int kRawDistances[] = {0, 10, 20, 30};
    const int rawSetting = m_settings->getBottomDetectionRefineUsingRawData();
    // The raw-data setting picks a distance of 0, 10, 20 or 30; any other value gives 0 and skips
    // the step.
    const int rawDistance = rawSetting >= 0 && rawSetting < 4 ? kRawDistances[rawSetting] : 0;
    if (refine && rawDistance > 0)
        result = getSimpleTresholdBorderIndex(raw, result, rawDistance, int(m_noiseLevel * 1.2f));

    // Once the bottom is no longer held, a result found with the filter clears the retry count,
    // and a pass without it turns the filter back on for the next ping.
    if (m_aboutToLoseBottomCounter == 0) {
        if (spikeFilterUsed)
            m_unfilteredRetryCount = 0;
        else
            m_spikeFilterSuppressed = false;
    }
    // The pings shift only after the search, because areIndexesConnected compared the current ping
    // with the previous one.
    m_olderInputData = m_previousInputData;
    m_previousInputData = data;

    // setNewBottomIndex runs after bookkeeping and measures the jump from the old bottom index
    // before overwriting it.
    updateBookkeeping(result);
    setNewBottomIndex(result);
    // The selected track's index holds refineResult's output but not the raw-data step.
    m_bottomIndexWithoutRefinement = m_trackIndexes.value(m_selectedTrack);
    if (m_needToChangeRange)
        resetParameters();
    calculateHighestPeaksRms(m_filteredVector, m_startingIndex, windowLength);
    reportDegeneratePing(data, windowLength, result);
    return result;
}

// Names why a ping cannot hold a bottom: fewer samples than two windows, e.g. 30 samples with a
// window of 20, or every sample equal. Otherwise it returns an empty string.
QString BottomDetection::degeneratePingReason(const std::vector<unsigned int>& data, int windowLength)
{
    if (data.size() < std::size_t(2 * windowLength))
        return QStringLiteral("the ping holds %1 samples, fewer than two windows of %2")
            .arg(data.size())
            .arg(windowLength);
    if (std::adjacent_find(data.begin(), data.end(), std::not_equal_to<unsigned int>()) == data.end())
        return QStringLiteral("every sample of the ping is %1, there is no rising edge").arg(data.front());
    return QString();
}

void BottomDetection::reportDegeneratePing(const std::vector<unsigned int>& data, int windowLength, int result)
{
    // Logs only when the reason changes, so a run of identical degenerate pings logs once; a found
    // bottom clears the reason.
    const QString reason = result == kNoBottom ? degeneratePingReason(data, windowLength) : QString();
    if (!reason.isEmpty() && reason != m_degenerateReason)
        qDebug().noquote() << QStringLiteral("Bottom detection: %1, no bottom").arg(reason);
    m_degenerateReason = reason;
}

void BottomDetection::searchEdges(const std::vector<unsigned int>& data, int windowLength)
{
    m_filteredVector = m_spikeFilterSuppressed ? data : spikeFilter_1(data);
    const int slopeOffset = calculateSlopeBasedOffset_ForDistanceLimits();
    if (m_blankingDistanceInSamples > 0)
        adjustBlankingAreaSignal(m_filteredVector, m_blankingDistanceInSamples);
    // The sums are built after filtering and blanking, because detectBiggestRisingEdges and
    // windowSnrAbove use them only for m_filteredVector as it stands here.
    prepareWindowSums();
    if (m_forcedStartingIndex >= 0)
        m_startingIndex = m_forcedStartingIndex;
    else
        calculateStartingIndex_usingSnr(m_filteredVector, windowLength);
    detectBiggestRisingEdges(m_filteredVector, m_startingIndex, windowLength, kFittingWindows.last());
    fitNewIndexes(kFittingWindows, slopeOffset);
}

int BottomDetection::refineResult(int result, int windowLength, bool refine)
{
    // Example: index 300 at 2 cm is 6 m, which is not over 7 m, so it is refined only when the
    // shallow setting reads kAsDeep. Unrefined results pass through while a bottom is detected.
    const bool deepEnough = float(result) * float(m_resolution) / 100.0f > kShallowRefinementLimit;
    if (!(refine && (deepEnough || m_settings->getBottomDetectionRefineInShallow() == kAsDeep)))
        return m_bottomDetected ? result : kNoBottom;

    if (m_settings->getBottomDetectionRefineResult() == kOn) {
        result = getRefinedResult(m_filteredVector, result, windowLength, false);
        m_trackIndexes[m_selectedTrack] = result;
    }
    if (!m_bottomDetected)
        return kNoBottom;
    if (m_settings->getBottomDetectionRefineResult2() == kOn) {
        struct Sensitivity { int distance; float factor; float fraction; };
        // Each sensitivity gives a distance, a factor (truncated to int) and a fraction of the
        // track's newest strength used as the threshold. For example, choice 0 with a newest
        // strength of 200 gives 60. Out-of-range choices use entry 2.
        static const Sensitivity kTables[] = {
            {50, 2.0f, 0.3f}, {75, 3.0f, 0.22f}, {100, 3.5f, 0.15f}, {150, 4.5f, 0.1f}, {250, 6.0f, 0.07f}};
        const int choice = m_settings->getBottomDetectionRefinementSensitivity();
        const Sensitivity& table = kTables[choice >= 0 && choice < 5 ? choice : 2];
        bool moved = false;
        const int threshold = int(table.fraction * float(newestHistory(m_selectedTrack)));
        result = getZeroBorderIndex(m_filteredVector, result, moved, windowLength, int(table.factor), table.distance,
                                    threshold);
        m_trackIndexes[m_selectedTrack] = result;
    }
    return result;
}

void BottomDetection::updateBookkeeping(int result)
{
    // A lost bottom restarts the run and clears the index history and the bottom peak. Quality
    // moves one step per ping within 0..9.
    if (!m_bottomDetected) {
        m_bottomDetectedCounter = 0;
        m_bottomQuality = std::max(0, m_bottomQuality - 1);
        m_bottomIndexHistory.clear();
        m_bottomPeakIndex = 0;
        m_bottomPeakRms = 0.0f;
        m_bottomPeakSnr = 0.0f;
        return;
    }
    m_bottomQuality = std::min(9, m_bottomQuality + 1);
    m_bottomDetectedCounter = std::min(m_bottomDetectedCounter + 1, m_maxBottomDetectedCounter);
    m_bottomIndexHistory.append(result);
    // Trimming after the append keeps at most seven indexes, all of which calculateCurrentSlope
    // reads.
    if (m_bottomIndexHistory.size() >= 8)
        m_bottomIndexHistory.removeFirst();
    m_bottomPeakIndex = result;
}

// A jump wider than the slope offset plus 80, 150 or 220 samples caps the certainty ever lower.
// With offset 15, a jump of 200 passes 165 but not 235, so the certainty becomes decent.
// Amplifying the shallowest edge skips the caps.
void BottomDetection::setNewBottomIndex(int index)
{
    const int offset = std::abs(calculateSlopeBasedOffset_ForDistanceLimits());
    const int jump = std::abs(m_bottomIndex - index);
    m_bottomIndex = index;
    if (shouldAmplifyShallowestEdge()) {
        setFileLoggingImportance(1);
    } else if (jump > offset + 220) {
        setBottomCeartintyWeak();
        setFileLoggingImportance(2);
    } else if (jump > offset + 150) {
        setBottomCeartintyDecent();
        setFileLoggingImportance(1);
    } else if (jump > offset + 80) {
        setBottomCeartintyOk();
    }
}

bool BottomDetection::shouldAmplifyShallowestEdge() const
{
    // Only after twelve detected pings in a row. Setting 0 always allows it, and setting 1 only at
    // a resolution of 1.
    if (m_bottomDetectedCounter <= 11)
        return false;
    const int setting = m_settings->getBottomDetectionAmplifyShallowestIndex();
    return setting == 0 || (setting == 1 && m_resolution == 1);
}

// These only lower m_bottomDetectedCounter, to 9, 6 or 3. Those are the levels where
// getBestFittingIndex changes its near-bottom multiplier and where refinement stops.
void BottomDetection::setBottomCeartintyOk()
{
    m_bottomDetectedCounter = std::min(m_bottomDetectedCounter, 9);
}

void BottomDetection::setBottomCeartintyDecent()
{
    m_bottomDetectedCounter = std::min(m_bottomDetectedCounter, 6);
}

void BottomDetection::setBottomCeartintyWeak()
{
    // Weak also clears the bottom index history, leaving the slope undetermined until five new
    // indexes arrive.
    m_bottomDetectedCounter = std::min(m_bottomDetectedCounter, 3);
    m_bottomIndexHistory.clear();
}

void BottomDetection::setFileLoggingImportance(int importance)
{
    // Stores the value and persists just that property in the settings.
    m_settings->setFileLoggingImportance(importance);
    m_settings->serializeSingleProperty(QStringLiteral("FileLoggingImportance"));
}

// While the bottom is detected, the holding count ends only when the newest strength is not the
// held marker 1. Otherwise a track with at least m_minConsecutiveStrengths nonzero entries in a
// row clears the lost count. Failing that, the count climbs to m_lostBottomLimit, then resets and
// asks for a new range.
void BottomDetection::adjustLostBottomCounter()
{
    m_needToChangeRange = false;
    if (m_bottomDetected) {
        if (newestHistory(m_selectedTrack) != 1)
            m_aboutToLoseBottomCounter = 0;
        m_lostBottomCounter = 0;
        return;
    }
    m_aboutToLoseBottomCounter = 0;
    // A ping that is noise from end to end (a board sending garbage within
    // its range, interference over the whole ping) tells nothing of where the
    // bottom is: the search stays on the range the bottom was last on instead
    // of walking on to the deepest, where a ping takes two seconds.
    if (m_pingAllNoise)
        return;
    int longest = 0;
    for (int t = 0; t < m_trackCount; ++t)
        longest = std::max(longest, consecutiveNonZero(t));
    if (longest >= m_minConsecutiveStrengths) {
        m_lostBottomCounter = 0;
        return;
    }
    if (++m_lostBottomCounter < m_lostBottomLimit)
        return;
    // A track the last ping continued may be the bottom coming back: the range
    // waits the pings that track needs to stop the count, and no longer, so
    // that new tracks in noise cannot hold it. Leaving on that ping threw the
    // returning floor away and cost a whole turn of the search.
    if (longest > 0 && m_lostBottomCounter < m_lostBottomLimit + m_minConsecutiveStrengths - 1)
        return;
    m_lostBottomCounter = 0;
    m_needToChangeRange = true;
    emit needToChangeSensorRange();
}

float BottomDetection::getBestSnr() const
{
    // The loudest window near this ping's bottom is preferred. Otherwise the highest peak is used,
    // or 0 when there is none.
    if (m_bottomPeakIndex > 0 && m_bottomPeakRms > 0.1f)
        return m_bottomPeakSnr;
    return m_highestPeaksSnrValues.value(0);
}

float BottomDetection::getBestRms() const
{
    if (m_bottomPeakIndex > 0 && m_bottomPeakRms > 0.1f)
        return m_bottomPeakRms;
    return m_highestPeaksRmsValues.value(0);
}

int BottomDetection::getBestIndex() const
{
    if (m_bottomPeakIndex > 0 && m_bottomPeakRms > 0.1f)
        return m_bottomPeakIndex;
    return m_highestPeaksIndexes.value(0);
}

void BottomDetection::prepareWindowSums()
{
    m_sums.build(m_filteredVector);
}

long long BottomDetection::getWindowValueAtIndex(const WindowSums& sums, int p, int windowLength) const
{
    // Clamps the window to start no earlier than m_startingIndex and to end before the last
    // sample.
    return sums.sum(std::max(p, m_startingIndex), std::min(p + windowLength, sums.size() - 1));
}

long long BottomDetection::getDifferenceBetweenWindowsAtIndex(const WindowSums& sums, int p, int windowLength) const
{
    // The window above is cut at the data's end and the one below at m_startingIndex, so near
    // either edge the two windows differ in length.
    const long long above = sums.sum(p, std::min(p + windowLength, sums.size()));
    const long long below = sums.sum(std::max(p - windowLength, m_startingIndex), p);
    return above - below;
}

float BottomDetection::windowRms(const std::vector<unsigned int>& v, int p, int windowLength) const
{
    return NoiseDetection::calculateSignalRMS(p, windowLength, v);
}

float BottomDetection::windowSnr(const std::vector<unsigned int>& v, int p, int windowLength) const
{
    float snr = NoiseDetection::calculateSNR(windowRms(v, p, windowLength), m_noiseRms);
    applySnrPowerCorrection(snr);
    return snr;
}

namespace {
// Within this distance of the threshold the exact single-precision sum
// decides; further away the running sums cannot be on the wrong side.
constexpr double kExactMargin = 1e-3;
}

bool BottomDetection::windowSnrAbove(const std::vector<unsigned int>& v, int p, int windowLength, float bonus,
                                     int threshold) const
{
    // Fast path: the sums of squares give the window's mean square in double, which is compared in
    // dB against the noise RMS plus the power correction and bonus. Another buffer, a window out
    // of range or a non-finite value falls back to windowSnr.
    if (&v == &m_filteredVector && windowLength > 0 && p >= 0 && p + windowLength <= m_sums.size()) {
        const double meanSquare = m_sums.sumOfSquares(p, p + windowLength) / windowLength;
        double snr = 10.0 * std::log10(meanSquare / (double(m_noiseRms) * double(m_noiseRms)));
        float correction = 0.0f;
        applySnrPowerCorrection(correction);
        snr += double(correction) + double(bonus);
        if (std::isfinite(snr) && std::abs(snr - threshold) > kExactMargin)
            return snr > threshold;
    }
    return windowSnr(v, p, windowLength) + bonus > float(threshold);
}

// The same test as windowSnrAbove, without a bonus and with the opposite comparison.
bool BottomDetection::windowSnrBelow(const std::vector<unsigned int>& v, int p, int windowLength, int threshold) const
{
    if (&v == &m_filteredVector && windowLength > 0 && p >= 0 && p + windowLength <= m_sums.size()) {
        const double meanSquare = m_sums.sumOfSquares(p, p + windowLength) / windowLength;
        double snr = 10.0 * std::log10(meanSquare / (double(m_noiseRms) * double(m_noiseRms)));
        float correction = 0.0f;
        applySnrPowerCorrection(correction);
        snr += double(correction);
        if (std::isfinite(snr) && std::abs(snr - threshold) > kExactMargin)
            return snr < threshold;
    }
    return windowSnr(v, p, windowLength) < float(threshold);
}

// A history holds m_historyLength strengths, newest last, and each push drops the oldest.
void BottomDetection::pushHistory(int track, int strength)
{
    QVector<int>& history = m_trackHistories[track];
    if (history.size() >= m_historyLength)
        history.removeFirst();
    history.append(strength);
}

void BottomDetection::zeroHistory(int track)
{
    m_trackHistories[track].fill(0, m_historyLength);
}

int BottomDetection::historySum(int track) const
{
    int sum = 0;
    for (int entry : m_trackHistories[track])
        sum += entry;
    return sum;
}

// Counts nonzero strengths back from the newest entry; e.g. 0, 5, 7 gives 2.
int BottomDetection::consecutiveNonZero(int track) const
{
    const QVector<int>& history = m_trackHistories[track];
    int count = 0;
    for (int i = history.size() - 1; i >= 0 && history[i] != 0; --i)
        ++count;
    return count;
}

int BottomDetection::newestHistory(int track) const
{
    // value() yields an empty history for a track out of range, so the result is 0.
    const QVector<int>& history = m_trackHistories.value(track);
    return history.isEmpty() ? 0 : history.last();
}
