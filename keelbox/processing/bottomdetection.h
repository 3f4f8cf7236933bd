#pragma once

#include "processing/windowsums.h"

#include <QMap>
#include <QObject>
#include <QVector>

#include <deque>
#include <map>
#include <utility>
#include <vector>

class ESDiagnosticsSetup;

// Finds the sea-bottom echo in a ping and turns it into a depth below the
// transducer. Keeps candidate tracks from ping to ping, grades its certainty,
// and asks for a range change when the bottom stays lost.
class BottomDetection : public QObject
{
    Q_OBJECT
public:
    explicit BottomDetection(QObject* parent = nullptr);

    // Both channels share one detector.
    static BottomDetection* instance(int channel);

    void setNoiseLevel(int level) { m_noiseLevel = float(level); }
    // Whether this ping is noise from end to end: its noise level lies in the
    // upper half of the samples' range.
    void setPingAllNoise(bool allNoise) { m_pingAllNoise = allNoise; }
    void setNoiseRMS(float rms) { m_noiseRms = rms; }
    void setMinSNR(float snr) { m_minSnr = snr; }
    void setSensorPowerPercentage(float percentage);
    void setBlankingDistanceInSamples(int samples) { m_blankingDistanceInSamples = samples; }
    void forceSetStartingIndex(int index) { m_forcedStartingIndex = index; }
    void forceSetFinalIndex(int index) { m_finalIndex = index; }
    // The channel (1 or 2) whose pings come next: the pings as received are
    // kept per transducer, as two channels pinging in turn share the detector.
    void setChannel(int channel) { m_channel = channel; }

    float getBottomDepthInMeters(const std::vector<unsigned int>& data, const std::vector<unsigned int>& raw,
                                 int resolution, int pulseWidth, int speed, int frequency);
    int getBottomIndex(const std::vector<unsigned int>& data, const std::vector<unsigned int>& raw, int resolution,
                       int pulseWidth, int speed, int frequency);

    int getLastCalculatedBottomIndex() const { return m_bottomIndex; }
    int getLastCalculatedBottomIndexWithoutRefinement() const { return m_bottomIndexWithoutRefinement; }
    int getLastCalculatedWindowWidth() const { return m_windowWidth; }
    int getStartingIndex() const { return m_startingIndex; }
    std::vector<unsigned int>& getFilteredVectorRef() { return m_filteredVector; }
    bool isBottomDetected() const { return m_bottomDetected; }
    int getAboutToLoseBottomCounter() const { return m_aboutToLoseBottomCounter; }
    int getBottomQuality() const { return m_bottomQuality; }
    float getBottomPeakSnr() const { return m_bottomPeakSnr; }
    float getSnrPowerCorrection() const { return m_snrPowerCorrection; }
    void applySnrPowerCorrection(float& snr) const;

    float getBestSnr() const;
    float getBestRms() const;
    int getBestIndex() const;

    void resetParameters();

    // Read-only views of the tracking state, for diagnosis and tests.
    int bottomDetectedCounter() const { return m_bottomDetectedCounter; }
    int slopeClass() const { return m_slopeClass; }
    int selectedTrack() const { return m_selectedTrack; }
    const QVector<int>& trackIndexes() const { return m_trackIndexes; }
    const QVector<QVector<int>>& trackHistories() const { return m_trackHistories; }
    const QVector<int>& edgeIndexes() const { return m_edgeIndexes; }
    const QVector<int>& edgeStrengths() const { return m_edgeStrengths; }
    const QVector<int>& bottomIndexHistory() const { return m_bottomIndexHistory; }
    int lostBottomCounter() const { return m_lostBottomCounter; }

signals:
    void needToChangeSensorRange();

protected:
    // Steps of the search, open to tests that drive them on a prepared state.
    void calculateCurrentSlope();
    int calculateSlopeBasedOffset_ForDistanceLimits() const;
    void detectBiggestRisingEdges(const std::vector<unsigned int>& data, int start, int windowLength, int near);
    bool areIndexesConnected(int a, int b) const;
    void fitNewIndexes(const QVector<int>& windows, int slopeOffset);
    bool checkForVerticalEdge(int maxDistance);
    int getBestFittingIndex();
    // Selects the track whose multiple the selected one is, if one could be.
    void preferTheEchoOfAMultiple(const QVector<bool>& valid);
    // Mean of the strongest window from three windows in front of `index` to
    // one behind it, and in front of `end`, in the last pings as received,
    // averaged over those pings.
    float receivedStrength(int index, int end) const;
    // Sum of the strongest window of `ping` that starts from `from` to `last`; 0 for none.
    static long long strongestWindow(const std::vector<unsigned int>& ping, int from, int last, int windowLength);
    void adjustLostBottomCounter();
    void setNewBottomIndex(int index);
    bool shouldAmplifyShallowestEdge() const;
    void setBottomCeartintyOk();
    void setBottomCeartintyDecent();
    void setBottomCeartintyWeak();
    void setFileLoggingImportance(int importance);

    void calculateStartingIndex_usingSnr(const std::vector<unsigned int>& v, int windowLength);
    static void adjustBlankingAreaSignal(std::vector<unsigned int>& v, int blanking);
    static std::vector<unsigned int> meanFilter_Nx1(const std::vector<unsigned int>& v, int length);
    void calculateExpectedDepthZones(int& innerLow, int& innerHigh, int& outerLow, int& outerHigh) const;
    std::vector<unsigned int> spikeFilter_1(const std::vector<unsigned int>& v) const;
    bool getSearchAbove() const;
    int getRefinedResult(const std::vector<unsigned int>& v, int r, int windowLength, bool searchAbove);
    int getZeroBorderIndex(const std::vector<unsigned int>& v, int r, bool& moved, int windowLength, int factor,
                           int distance, int threshold) const;
    static int getSimpleTresholdBorderIndex(const std::vector<unsigned int>& raw, int r, int distance, int threshold);
    void calculateHighestPeaksRms(const std::vector<unsigned int>& v, int start, int windowLength);

    // Window arithmetic over the working vector (m_filteredVector).
    void prepareWindowSums();
    long long getWindowValueAtIndex(const WindowSums& sums, int p, int windowLength) const;
    long long getDifferenceBetweenWindowsAtIndex(const WindowSums& sums, int p, int windowLength) const;
    float windowRms(const std::vector<unsigned int>& v, int p, int windowLength) const;
    float windowSnr(const std::vector<unsigned int>& v, int p, int windowLength) const;
    // The window where the ping's transmit ring-down ends when an echo rises
    // behind it before the SNR falls below the threshold; the size of the
    // ping when none does.
    int endOfRingDown(const std::vector<unsigned int>& v, int first, int windowLength, int threshold) const;
    // Whether the blanking area, which holds the first sample behind it, is
    // already under the threshold: the ring-down ended inside it.
    bool ringDownEndedInBlanking(const std::vector<unsigned int>& v, int first, int windowLength, int threshold) const;
    // Whether, in the last pings as received, an echo rises in the first
    // windows behind `first` over the level in front of it.
    bool echoRisesBehindBlanking(int first, int windowLength) const;
    // Keeps a ping as received, with the level in front of the search's first
    // index, beside the last ones of its channel; those of another sampling
    // (resolution, window length, first index) are forgotten first.
    void noteReceivedPing(const std::vector<unsigned int>& raw, int resolution, int windowLength);
    int firstSearchIndex() const;
    bool windowSnrAbove(const std::vector<unsigned int>& v, int p, int windowLength, float bonus, int threshold) const;
    bool windowSnrBelow(const std::vector<unsigned int>& v, int p, int windowLength, int threshold) const;
    int minSnrThreshold() const { return int(m_minSnr); }

    void pushHistory(int track, int strength);
    void zeroHistory(int track);
    int historySum(int track) const;
    int consecutiveNonZero(int track) const;
    int newestHistory(int track) const;

    ESDiagnosticsSetup* m_settings = nullptr;

    float m_noiseLevel = 20.0f;
    float m_noiseRms = 50.0f;
    float m_minSnr = 37.0f;
    float m_sensorPowerPercentage = 100.0f;
    float m_snrPowerCorrection = 0.0f;
    int m_blankingDistanceInSamples = 0;
    int m_forcedStartingIndex = -1;
    bool m_pingAllNoise = false;
    int m_finalIndex = -1;

    std::vector<unsigned int> m_inputData;
    // The last pings of one channel as received (before the filter, the noise
    // removal and the time-varied gain), all of one sampling.
    struct ReceivedPings
    {
        int resolution = -1;
        int windowLength = 0;
        int first = 0;
        // Newest last.
        std::deque<std::vector<unsigned int>> pings;
        // Of each ping, the sum and the number of the samples sent in the
        // window in front of the search's first index, newest last.
        std::deque<std::pair<double, int>> levelsInFront;
    };
    // Those of the channel whose ping is being searched.
    const ReceivedPings& received() const;
    std::map<int, ReceivedPings> m_received;
    int m_channel = 1;
    std::vector<unsigned int> m_filteredVector;
    std::vector<unsigned int> m_previousInputData;
    std::vector<unsigned int> m_olderInputData;
    WindowSums m_sums;

    int m_trackCount = 4;
    int m_edgeCount = 4;
    int m_historyLength = 8;
    int m_highestPeaksCount = 1;
    QVector<int> m_trackIndexes;
    QVector<QVector<int>> m_trackHistories;
    QVector<int> m_edgeIndexes;
    QVector<int> m_edgeStrengths;
    quint16 m_selectedTrack = 0;
    bool m_bottomDetected = false;
    QVector<int> m_validBottomCandidateIndexes;
    QVector<int> m_bottomIndexHistory;
    int m_slopeClass = 50;

    int m_bottomIndex = -100;
    int m_bottomIndexWithoutRefinement = 0;
    int m_windowWidth = 0;
    int m_startingIndex = 0;
    int m_bottomPeakIndex = 0;
    float m_bottomPeakSnr = 0.0f;
    float m_bottomPeakRms = 0.0f;
    QVector<int> m_highestPeaksIndexes;
    QVector<float> m_highestPeaksRmsValues;
    QVector<float> m_highestPeaksSnrValues;
    int m_bottomDetectedCounter = 0;
    int m_maxBottomDetectedCounter = 15;
    int m_bottomQuality = 0;
    int m_aboutToLoseBottomCounter = 0;
    int m_lostBottomCounter = 0;
    int m_lostBottomLimit = 8;
    int m_aboutToLoseBottomLimit = 4;
    int m_minNumberOfNonZeroWindows = 6;
    int m_minConsecutiveStrengths = 3;
    bool m_needToChangeRange = false;
    int m_snrBottomCorrectionCount = 0;
    bool m_spikeFilterSuppressed = false;
    bool m_repeatSearch = false;
    int m_unfilteredRetryCount = 0;
    int m_maxUnfilteredRetries = 2;
    int m_resolution = -1;
    int m_previousResolution = -1;

    int windowLengthInSamples(int resolution, int pulseWidth, int speed, int frequency) const;
    void rescaleToResolution(int resolution);

private:
    void searchEdges(const std::vector<unsigned int>& data, int windowLength);
    int refineResult(int result, int windowLength, bool refine);
    void updateBookkeeping(int result);
    // Why a ping cannot hold a bottom (too short, one flat level), or empty.
    static QString degeneratePingReason(const std::vector<unsigned int>& data, int windowLength);
    void reportDegeneratePing(const std::vector<unsigned int>& data, int windowLength, int result);

    // The last reason reported, so that a run of such pings logs one line.
    QString m_degenerateReason;

    static QMap<int, BottomDetection*> m_instances;
};
