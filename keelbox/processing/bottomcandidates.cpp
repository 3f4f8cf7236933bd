// Bottom detection: the slope of the recent bottom, the rising edges of a
// ping, their fitting to the candidate tracks and the choice of the bottom.

#include "processing/bottomdetection.h"

#include "processing/candindsum.h"
#include "processing/noisedetection.h"
#include "settings/esdiagnosticssetup.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {
// An option counts as on when its setting reads 0; here it is the alternative filter tested in
// fitNewIndexes.
constexpr int kOn = 0;
// Slope class for too few or too erratic bottom indexes; the offset table maps it to 0, the same
// as the flat class 3.
constexpr int kSlopeUndetermined = 50;
// How many samples above the current bottom index, inclusive, a position may lie and still count
// as near it in detectBiggestRisingEdges.
constexpr int kNearBottomAbove = 49;
// A multiple travels at least twice the path of its echo and loses at least
// the 6 dB of that spreading: as received, the echo is more than 3 dB stronger.
constexpr float kEchoOverItsMultiple = 1.41f;
}

// Sorts the bottom's recent movement in m_bottomIndexHistory (newest last, at most seven entries)
// into classes 1 to 5. Classes 1 and 2 mean a falling index, i.e. a shallower bottom, 3 means
// flat, and 4 and 5 mean a deepening one, with 1 and 5 the fast cases. Fewer than five entries
// give kSlopeUndetermined.
void BottomDetection::calculateCurrentSlope()
{
    const QVector<int>& h = m_bottomIndexHistory;
    const int n = h.size();
    if (n < 5) {
        m_slopeClass = kSlopeUndetermined;
        return;
    }
    QVector<int> steps;
    // Steps are taken newest first from up to the last seven entries, so there are up to six of
    // them, and steps[0] is the latest movement.
    const int used = std::min(n, 7);
    for (int j = 0; j < used - 1; ++j)
        steps.append(h[n - 1 - j] - h[n - 2 - j]);
    // A step of 4 samples or more either way counts as a move. dir follows the majority of moves,
    // and a tie goes to deepening.
    int up = 0;
    int down = 0;
    for (int d : qAsConst(steps)) {
        up += d >= 4 ? 1 : 0;
        down += d <= -4 ? 1 : 0;
    }
    const int dir = down > up ? -1 : 1;
    int sum = 0;
    // A zigzag has at least two moves each way. If its total travel exceeds 200 samples the class
    // stays undetermined. Otherwise the absolute travel seeds sum, so sum can never drop below
    // zero and a zigzag can only end as class 3, 4 or 5.
    if (up >= 2 && down >= 2) {
        int absolute = 0;
        for (int d : qAsConst(steps))
            absolute += std::abs(d);
        if (absolute > 200) {
            m_slopeClass = kSlopeUndetermined;
            return;
        }
        sum = absolute;
    }
    // Walks the steps from newest to oldest. A step under 15 or against dir marks a pause: the
    // first pause is only noted. The second returns class 1 or 5 at once if more than 150 samples
    // are already summed, and otherwise bars those classes later. A second step under 4 or against
    // dir stops the summing, so movement older than a rest is left out.
    int stage = 0;
    bool turned = false;
    bool small = false;
    for (int d : qAsConst(steps)) {
        if (stage < 2 && (std::abs(d) < 15 || d * dir < 15)) {
            if (stage == 0) {
                stage = 1;
            } else {
                if (std::abs(sum) > 150) {
                    m_slopeClass = sum <= 0 ? 1 : 5;
                    return;
                }
                turned = true;
                stage = 2;
            }
        }
        if (std::abs(d) < 4 || d * dir < 4) {
            if (small)
                break;
            small = true;
        }
        sum += d;
    }
    // Example: history 100,120,140,160,180 gives four steps of 20 and no pause, so sum is 80. That
    // is not over 150 and not under 41, so the class is 4. Steps of 10 are pauses instead: turned
    // is set on the second one, sum ends at 40, which is under 41, so the class is 3.
    if (!turned && std::abs(sum) > 150)
        m_slopeClass = sum <= 0 ? 1 : 5;
    else if (std::abs(sum) < 41)
        m_slopeClass = 3;
    else
        m_slopeClass = sum <= 0 ? 2 : 4;
}

// Turns the slope class into an expected movement in samples. It shifts the selected track's
// windows in fitNewIndexes, and its absolute value widens the jump limits of setNewBottomIndex and
// the scoring distance of getBestFittingIndex.
int BottomDetection::calculateSlopeBasedOffset_ForDistanceLimits() const
{
    switch (m_slopeClass) {
    case 1:
        return -30;
    case 2:
        return -15;
    case 4:
        return 15;
    case 5:
        return 30;
    default:
        return 0;
    }
}

// Fills up to m_edgeCount slots with rising edges. Each slot takes the biggest rise left after
// earlier slots fenced off their surroundings, so slot 0 holds the biggest rise and an empty slot
// stays 0. It also keeps the loudest window near a detected bottom for getBestSnr, getBestRms and
// getBestIndex. When no edge lies within near of that bottom, a second scan around it may replace
// the last slot.
void BottomDetection::detectBiggestRisingEdges(const std::vector<unsigned int>& data, int start, int windowLength,
                                               int near)
{
    m_edgeIndexes.fill(0, m_edgeCount);
    m_edgeStrengths.fill(0, m_edgeCount);
    m_bottomPeakIndex = 0;
    m_bottomPeakRms = 0.0f;
    m_bottomPeakSnr = 0.0f;
    const int L = windowLength;
    const int size = int(data.size());
    // Samples from m_finalIndex on are ignored when it is set. Positions stop L before the end so
    // that the window above always fits.
    const int end = m_finalIndex >= 0 ? std::min(m_finalIndex, size) : size;
    const int limit = end - L;
    if (L <= 0 || limit < 1)
        return;
    // The precomputed sums describe m_filteredVector only, so any other buffer gets sums of its
    // own.
    WindowSums localSums;
    const WindowSums* sums = &m_sums;
    if (&data != &m_filteredVector) {
        localSums.build(data);
        sums = &localSums;
    }
    // The scan starts at start when start is at least L, otherwise at L, so the window below never
    // reaches under 0.
    const int from = std::max(start - L, 0);
    const int threshold = minSnrThreshold();
    std::vector<bool> excluded(std::size_t(size), false);
    const auto excludeAround = [&excluded, size](int low, int high) {
        for (int i = std::max(low, 0); i < std::min(high, size); ++i)
            excluded[std::size_t(i)] = true;
    };
    const auto nearAbove = [this](int p) { return m_bottomIndex - p >= 0 && m_bottomIndex - p <= kNearBottomAbove; };
    // Keeps the loudest window among the edges near the bottom. The peak values are zeroed at the
    // top, so the first window with a positive RMS is always taken.
    const auto considerBottomPeak = [&](int index) {
        const float rms = windowRms(data, index, L);
        if (rms > m_bottomPeakRms) {
            m_bottomPeakIndex = index;
            m_bottomPeakRms = rms;
            m_bottomPeakSnr = NoiseDetection::calculateSNR(rms, m_noiseRms);
        }
    };

    bool edgeNearBottom = false;
    for (int slot = 0; slot < m_edgeCount; ++slot) {
        int stop = limit;
        bool stopShortened = false;
        long long bestDiff = 0;
        int accepted = 0;
        // Each slot rescans the whole range. Because bestDiff starts at 0, a later position wins
        // only with a larger rise. A rise also needs the window above to exceed 1.25 times the one
        // below; the +1 keeps a silent window from dividing by zero. Example: below 400 and above
        // 600 passes, since 600/401 ≈ 1.50.
        for (int p = from + L; p < stop; ++p) {
            if (excluded[std::size_t(p)] || data[std::size_t(p)] == 0)
                continue;
            const long long below = sums->sum(p - L, p);
            const long long above = sums->sum(p, p + L);
            const long long diff = above - below;
            const bool rising = diff > bestDiff && double(above) / double(below + 1) > 1.25;
            // Positions just above the bottom get the SNR test even without a rise. A strong
            // window there resets m_snrBottomCorrectionCount, which limits the bonus in the second
            // scan.
            if (!rising && !nearAbove(p))
                continue;
            const bool strong = windowSnrAbove(data, p, L, 0.0f, threshold);
            if (strong && nearAbove(p))
                m_snrBottomCorrectionCount = 0;
            if (!rising || !strong)
                continue;
            bestDiff = diff;
            accepted = p;
            // While the shallowest edge is amplified, the first edge accepted in slot 0 lets
            // deeper edges replace it only within 1.5 windows. With L = 20 and p = 300 the scan
            // stops at 330.
            if (shouldAmplifyShallowestEdge() && slot == 0 && !stopShortened) {
                stop = std::min(stop, int(float(p) + 1.5f * float(L)));
                stopShortened = true;
            }
        }
        // A slot without an edge keeps index and strength 0.
        if (accepted == 0)
            continue;
        const int q0 = accepted;
        // The peak is sought up to ten windows past the edge, at most 250 samples, and the search
        // stops at the first window holding a zero sample. The slot's strength is the mean level
        // of the strongest window found.
        const int peakEnd = std::min(q0 + std::min(10 * L, 250), limit);
        // The edge's own window always counts: it passed the SNR test, so a
        // quiet sample inside it must not turn the edge into "no echo".
        long long bestSum = sums->sum(q0, q0 + L);
        int peak = q0;
        for (int q = q0 + 1; q < peakEnd; ++q) {
            if (sums->zeros(q, q + L) > 0)
                break;
            const long long windowSum = sums->sum(q, q + L);
            if (windowSum > bestSum) {
                bestSum = windowSum;
                peak = q;
            }
        }
        m_edgeIndexes[slot] = q0;
        m_edgeStrengths[slot] = int(std::max(bestSum, 0LL) / L);
        // Only edges within near samples of a detected bottom feed the bottom peak, and the peak
        // is measured where it is strongest, not at the edge.
        if (m_bottomDetected && std::abs(m_bottomIndex - q0) < near) {
            edgeNearBottom = true;
            considerBottomPeak(peak);
        }
        // Fences off one window before and two after the edge for later slots. With L = 20 and q0
        // = 300, positions 280 to 339 are skipped.
        excludeAround(q0 - L, q0 + 2 * L);
    }

    if (!m_bottomDetected || edgeNearBottom)
        return;
    // The scan covers positions from about near samples above the bottom to near - L below it,
    // clipped to the first scan's range; fenced positions stay skipped.
    const int scanFrom = std::max(m_bottomIndex - near - L, from) + L;
    const int scanTo = std::min(limit, m_bottomIndex + near - L);
    bool bonusUsed = false;
    long long bestDiff = 0;
    int accepted = -1;
    long long acceptedAbove = 0;
    for (int p = std::max(scanFrom, L); p < scanTo; ++p) {
        if (excluded[std::size_t(p)] || data[std::size_t(p)] == 0)
            continue;
        const long long below = sums->sum(p - L, p);
        const long long above = sums->sum(p, p + L);
        const long long diff = above - below;
        if (!(diff > bestDiff && double(above) / double(below + 1) > 1.25))
            continue;
        bool strong = windowSnrAbove(data, p, L, 0.0f, threshold);
        if (nearAbove(p)) {
            if (strong)
                m_snrBottomCorrectionCount = 0;
            // Only one position per call may retry with the SNR bonus from settings. This needs at
            // least 7 detected pings and fewer than two bonus passes since a plain strong window
            // reset the count. bonusUsed is spent even when the retry fails.
            const bool bonusApplies = m_bottomDetectedCounter >= 7 && m_snrBottomCorrectionCount < 2;
            if (!bonusUsed && bonusApplies) {
                bonusUsed = true;
                strong = windowSnrAbove(data, p, L, float(m_settings->getBottomDetectionSnrBottomCorrection()),
                                        threshold);
                if (strong)
                    ++m_snrBottomCorrectionCount;
            }
        }
        if (!strong)
            continue;
        bestDiff = diff;
        accepted = p;
        acceptedAbove = above;
    }
    if (accepted < 0)
        return;
    // The result replaces the last slot, which holds the smallest rise of the first scan. Its
    // strength is the mean of the window at the edge, not of a peak.
    m_edgeIndexes[m_edgeCount - 1] = accepted;
    m_edgeStrengths[m_edgeCount - 1] = int(acceptedAbove / L);
    qDebug().noquote() << QStringLiteral("Replaced the weakest edge with edge at index close to bottom: %1").arg(accepted);
    considerBottomPeak(accepted);
}

// Tells whether an echo runs unbroken between two indexes. At each sample the louder of the
// previous and current ping counts, and 0 is used past either buffer. Any three consecutive
// samples summing to 2 or less break the link. Indexes fewer than four apart are always connected.
// Example: a = 100 and b = 200 check the triples starting at 100 through 196.
bool BottomDetection::areIndexesConnected(int a, int b) const
{
    const auto level = [this](int i) {
        const unsigned int previous = std::size_t(i) < m_previousInputData.size() ? m_previousInputData[std::size_t(i)] : 0u;
        const unsigned int current = std::size_t(i) < m_inputData.size() ? m_inputData[std::size_t(i)] : 0u;
        return (unsigned long long)std::max(previous, current);
    };
    for (int i = std::max(std::min(a, b), 0); i < std::max(a, b) - 3; ++i) {
        if (level(i) + level(i + 1) + level(i + 2) <= 2)
            return false;
    }
    return true;
}

// Moves each track to an edge of this ping. While a bottom is detected, the selected track tries
// each window in turn, shifted by slopeOffset, and a match at a wider attempt caps the certainty.
// Other tracks try windows[1] once and need areIndexesConnected. Tracks left without an edge are
// freed and refilled from spare connected candidates, then from unused edges.
void BottomDetection::fitNewIndexes(const QVector<int>& windows, int slopeOffset)
{
    // When every track is at 0, tracks take the edges in slot order with fresh histories. Tracks
    // beyond m_edgeCount get index and strength 0.
    if (std::all_of(m_trackIndexes.begin(), m_trackIndexes.end(), [](int index) { return index == 0; })) {
        for (int t = 0; t < m_trackCount; ++t) {
            zeroHistory(t);
            m_trackIndexes[t] = m_edgeIndexes.value(t);
            pushHistory(t, m_edgeStrengths.value(t));
        }
        return;
    }
    QVector<int> remainingEdges = m_edgeIndexes;
    QVector<int> remainingStrengths = m_edgeStrengths;
    QVector<int> freeTracks;
    QVector<QVector<QPair<int, int>>> candidates(m_trackCount);
    const auto takeRemaining = [&](int index) {
        const int at = remainingEdges.indexOf(index);
        if (at >= 0) {
            remainingEdges.removeAt(at);
            remainingStrengths.removeAt(at);
        }
    };
    const auto freeTrack = [&](int t) {
        if (!freeTracks.contains(t))
            freeTracks.append(t);
        zeroHistory(t);
    };

    for (int t = 0; t < m_trackCount; ++t) {
        const int idx = m_trackIndexes[t];
        if (idx == 0) {
            freeTrack(t);
            continue;
        }
        const bool selected = t == m_selectedTrack && m_bottomDetected;
        const int tries = selected ? windows.size() : 1;
        bool assigned = false;
        for (int attempt = 0; attempt < tries && !assigned; ++attempt) {
            const int w = selected ? windows[attempt] : windows.value(1);
            // Edges count only strictly inside (lo, hi). Example: idx 1000 with slope class 4
            // (offset 15) gives the selected track 965..1065, then 915..1115, 855..1175 and
            // 795..1235. Any other track gets 900..1100.
            const int lo = idx - w + (selected ? slopeOffset : 0);
            const int hi = idx + w + (selected ? slopeOffset : 0);
            for (int e = 0; e < m_edgeCount; ++e) {
                const int edge = m_edgeIndexes[e];
                if (edge == 0 || !(lo < edge && edge < hi))
                    continue;
                // The first edge in slot order inside the window is taken, not the nearest.
                // Further connected edges seen on the first attempt are kept as candidates for
                // freed tracks.
                if (!assigned) {
                    if (!selected && !areIndexesConnected(idx, edge))
                        continue;
                    m_trackIndexes[t] = edge;
                    pushHistory(t, m_edgeStrengths[e]);
                    takeRemaining(edge);
                    assigned = true;
                    if (selected && attempt == 1)
                        setBottomCeartintyOk();
                    else if (selected && attempt == 2)
                        setBottomCeartintyDecent();
                    else if (selected && attempt == 3)
                        setBottomCeartintyWeak();
                } else if (attempt == 0 && areIndexesConnected(idx, edge)) {
                    candidates[t].append(qMakePair(edge, m_edgeStrengths[e]));
                }
            }
        }
        if (assigned)
            continue;
        if (!selected) {
            freeTrack(t);
            continue;
        }
        // The selected track found no edge, so checkForVerticalEdge may move it along the bottom's
        // recent direction, up to twice the widest window plus the slope offset.
        m_bottomDetected = checkForVerticalEdge(slopeOffset + 2 * windows.last());
        if (!m_bottomDetected) {
            // Otherwise the bottom is held at its old index for up to m_aboutToLoseBottomLimit
            // pings before its track is freed.
            if (m_aboutToLoseBottomCounter >= m_aboutToLoseBottomLimit) {
                setFileLoggingImportance(3);
                freeTrack(t);
            } else {
                ++m_aboutToLoseBottomCounter;
                m_bottomDetected = true;
                const bool slopeMoving = m_slopeClass != 3 && m_slopeClass != kSlopeUndetermined;
                // While the bottom is moving, the whole search may be repeated without the spike
                // filter, once per allowed retry. The counter increment is undone so the repeated
                // search counts this ping only once, and the rest of the fitting is skipped.
                if (slopeMoving && m_settings->getBottomDetectionAlternativeFilter() == kOn && !m_spikeFilterSuppressed
                    && m_unfilteredRetryCount < m_maxUnfilteredRetries) {
                    ++m_unfilteredRetryCount;
                    setBottomCeartintyWeak();
                    m_repeatSearch = true;
                    m_spikeFilterSuppressed = true;
                    --m_aboutToLoseBottomCounter;
                    return;
                }
            }
        }
        // A held track gets strength 1. adjustLostBottomCounter and preferTheEchoOfAMultiple read
        // that value as no real echo.
        if (m_aboutToLoseBottomCounter > 0 && !freeTracks.contains(t))
            pushHistory(t, 1);
    }

    // For two tracks on the same index, entries are compared from newest to oldest, and the first
    // track to fall behind in nonzero entries is freed. If the counts stay equal, the smaller
    // history sum loses, and a tie frees track i.
    for (int i = 0; i < m_trackCount; ++i) {
        for (int j = i + 1; j < m_trackCount; ++j) {
            if (m_trackIndexes[i] == 0 || m_trackIndexes[i] != m_trackIndexes[j])
                continue;
            const QVector<int>& hi = m_trackHistories[i];
            const QVector<int>& hj = m_trackHistories[j];
            int countI = 0;
            int countJ = 0;
            int loser = -1;
            for (int k = m_historyLength - 1; k >= 0 && loser < 0; --k) {
                countI += hi.value(k) != 0 ? 1 : 0;
                countJ += hj.value(k) != 0 ? 1 : 0;
                if (countI != countJ)
                    loser = countI < countJ ? i : j;
            }
            if (loser < 0)
                loser = historySum(j) < historySum(i) ? j : i;
            freeTrack(loser);
        }
    }

    // Spare candidates still unused are ranked by their source track's history, with the newest
    // entry replaced by the candidate's strength. stable_sort keeps track order among equal sums.
    QVector<CandIndSum> ranked;
    for (int t = 0; t < m_trackCount; ++t) {
        for (const QPair<int, int>& candidate : qAsConst(candidates[t])) {
            if (!remainingEdges.contains(candidate.first))
                continue;
            CandIndSum entry;
            entry.sourceTrack = t;
            entry.candidateIndex = candidate.first;
            entry.history = m_trackHistories[t];
            entry.history.last() = candidate.second;
            entry.sum = std::accumulate(entry.history.begin(), entry.history.end(), 0);
            ranked.append(entry);
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const CandIndSum& a, const CandIndSum& b) { return a.sum > b.sum; });

    // Freed tracks, in the order they were freed, take the best-ranked candidate together with its
    // history. After that they take unused edges in slot order, and otherwise 0 with a pushed 0.
    for (int t : qAsConst(freeTracks)) {
        if (!ranked.isEmpty()) {
            const CandIndSum candidate = ranked.takeFirst();
            m_trackIndexes[t] = candidate.candidateIndex;
            m_trackHistories[t] = candidate.history;
            takeRemaining(candidate.candidateIndex);
        } else if (!remainingEdges.isEmpty()) {
            m_trackIndexes[t] = remainingEdges.takeFirst();
            pushHistory(t, remainingStrengths.takeFirst());
        } else {
            m_trackIndexes[t] = 0;
            pushHistory(t, 0);
        }
    }
}

// Needs four bottom indexes whose last three steps all go one way; a flat history counts as both
// ways. It then moves the selected track to the closest edge beyond the newest index in that
// direction, strictly less than maxDistance away. Success marks the certainty weak, which also
// clears the index history.
bool BottomDetection::checkForVerticalEdge(int maxDistance)
{
    const QVector<int>& h = m_bottomIndexHistory;
    const int n = h.size();
    if (n < 4)
        return false;
    const int d1 = h[n - 1] - h[n - 2];
    const int d2 = h[n - 2] - h[n - 3];
    const int d3 = h[n - 3] - h[n - 4];
    const bool falling = d1 >= 0 && d2 >= 0 && d3 >= 0;
    const bool rising = d1 <= 0 && d2 <= 0 && d3 <= 0;
    if (!falling && !rising)
        return false;
    const int newest = h[n - 1];
    int found = -1;
    int closest = maxDistance;
    for (int e = 0; e < m_edgeCount; ++e) {
        const int edge = m_edgeIndexes[e];
        if (edge == 0)
            continue;
        const bool onTheWay = (falling && edge > newest) || (rising && edge < newest);
        const int distance = std::abs(edge - newest);
        if (onTheWay && distance < closest) {
            closest = distance;
            found = edge;
        }
    }
    if (found < 0)
        return false;
    m_trackIndexes[m_selectedTrack] = found;
    setBottomCeartintyWeak();
    setFileLoggingImportance(1);
    return true;
}

// A track is valid when its last required entries are nonzero, or its whole history is nonzero
// while a bottom is detected. A detected bottom with a zero among those last entries is first
// marked lost. Each valid track scores its history sum minus its lowest and highest entries.
// Tracks near the current bottom are multiplied as the detection run grows. The top positive score
// wins, unless the shallowest valid track is preferred.
int BottomDetection::getBestFittingIndex()
{
    const int required = std::min(m_minNumberOfNonZeroWindows, m_historyLength);
    if (m_bottomDetected) {
        const QVector<int>& history = m_trackHistories[m_selectedTrack];
        for (int k = m_historyLength - required; k < m_historyLength; ++k) {
            if (history.value(k) == 0)
                m_bottomDetected = false;
        }
    }
    const int first = m_bottomDetected ? 0 : m_historyLength - required;
    int shallowest = -1;
    QVector<bool> valid(m_trackCount, true);
    for (int t = 0; t < m_trackCount; ++t) {
        const QVector<int>& history = m_trackHistories[t];
        for (int k = std::max(first, 0); k < m_historyLength; ++k)
            valid[t] = valid[t] && history.value(k) != 0;
        m_validBottomCandidateIndexes[t] = valid[t] ? m_trackIndexes[t] : 0;
        if (valid[t] && (shallowest < 0 || m_trackIndexes[t] < m_trackIndexes[shallowest]))
            shallowest = t;
    }
    const int slopeOffset = calculateSlopeBasedOffset_ForDistanceLimits();
    const bool preferShallowest = shouldAmplifyShallowestEdge();
    int best = 0;
    for (int t = 0; t < m_trackCount; ++t) {
        if (!valid[t])
            continue;
        const QVector<int>& history = m_trackHistories[t];
        const auto [low, high] = std::minmax_element(history.begin(), history.end());
        // Example: history 5, 8, 10, 12 scores 35 - 5 - 12 = 18. Within |offset| + 99 of the
        // bottom and with a counter of 10, it becomes int(18 × 2.8) = 50.
        int score = historySum(t) - *low - *high;
        if (std::abs(m_bottomIndex - m_trackIndexes[t]) <= std::abs(slopeOffset) + 99) {
            if (m_bottomDetectedCounter >= 12)
                score = int(float(score) * 4.0f);
            else if (m_bottomDetectedCounter >= 9)
                score = int(float(score) * 2.8f);
            else if (m_bottomDetectedCounter >= 6)
                score = int(float(score) * 1.5f);
        }
        // The shallowest track ends the loop when it is reached, overriding any track selected
        // before it.
        if (preferShallowest && t == shallowest) {
            m_selectedTrack = quint16(t);
            m_bottomDetected = true;
            break;
        }
        // A score must beat 0. When none does, the previous selection stays and m_bottomDetected
        // keeps its value; that track's index is returned either way.
        if (score > best) {
            best = score;
            m_selectedTrack = quint16(t);
            m_bottomDetected = true;
        }
    }
    if (m_bottomDetected)
        preferTheEchoOfAMultiple(valid);
    adjustLostBottomCounter();
    return m_trackIndexes[m_selectedTrack];
}

void BottomDetection::preferTheEchoOfAMultiple(const QVector<bool>& valid)
{
    // The time-varied gain lifts a multiple reflection until it scores like
    // the bottom. A shallower track is the echo of which the selected one is
    // a multiple only when it could be: the selected one lies at twice or
    // three times its distance, it held an echo in every ping of its history,
    // and as received it is clearly stronger, as an echo is than its multiple
    // (a weaker layer at half the depth is not the bottom).
    const int chosen = m_trackIndexes[m_selectedTrack];
    // The chosen track's strength is searched with no deep limit. Shallower tracks pass chosen as
    // end, so their search stops a window short of it.
    const float multipleStrength = receivedStrength(chosen, std::numeric_limits<int>::max());
    for (int t = 0; t < m_trackCount; ++t) {
        const int index = m_trackIndexes[t];
        if (!valid[t] || index <= 0 || index >= chosen)
            continue;
        const QVector<int>& history = m_trackHistories[t];
        const bool steady = std::all_of(history.begin(), history.end(), [](int strength) { return strength > 1; });
        // The tolerance is 5 % of the chosen index. With chosen at 1000, a track at 475 to 525
        // passes as half and one at 317 to 350 as a third.
        const bool atAMultiple = std::abs(chosen - 2 * index) <= chosen / 20 || std::abs(chosen - 3 * index) <= chosen / 20;
        // The first track in track order that passes takes the selection.
        if (steady && atAMultiple && receivedStrength(index, chosen) > kEchoOverItsMultiple * multipleStrength) {
            m_selectedTrack = quint16(t);
            return;
        }
    }
}

// Averages, over the stored pings, the mean of the strongest window whose start lies between three
// windows above index and one window below it. The start never passes end - L or the ping's end.
// Example: L = 20 and index 500 look at starts 440 to 520. A ping where that range is empty adds 0
// but still counts in the average.
float BottomDetection::receivedStrength(int index, int end) const
{
    // One ping's samples scatter too widely at a low SNR to tell an echo
    // from its multiple; the last pings together do not. A track may follow
    // the tail of its echo: the echo's peak lies in front of it.
    const int L = m_windowWidth;
    const std::deque<std::vector<unsigned int>>& pings = received().pings;
    if (L <= 0 || pings.empty())
        return 0.0f;
    double total = 0.0;
    for (const std::vector<unsigned int>& ping : pings) {
        const int last = std::min({index + L, end - L, int(ping.size()) - L});
        total += double(strongestWindow(ping, std::max(index - 3 * L, 0), last, L)) / double(L);
    }
    return float(total / double(pings.size()));
}

// Slides the window over starts from..last by adding the entering sample and dropping the leaving
// one, and returns the largest sum. An out-of-range request gives 0.
long long BottomDetection::strongestWindow(const std::vector<unsigned int>& ping, int from, int last,
                                           int windowLength)
{
    if (windowLength <= 0 || from < 0 || from > last || last + windowLength > int(ping.size()))
        return 0;
    long long sum = 0;
    for (int k = from; k < from + windowLength; ++k)
        sum += ping[std::size_t(k)];
    long long best = sum;
    for (int p = from + 1; p <= last; ++p) {
        sum += (long long)ping[std::size_t(p + windowLength - 1)] - (long long)ping[std::size_t(p - 1)];
        best = std::max(best, sum);
    }
    return best;
}
