/*
 * A subclass of BottomDetection for tests: the using-declarations make the protected search steps
 * callable one at a time, and the setters write the detector's tracking, edge, history and ping
 * state directly. A test can seed a chosen state, run one step and read back the pings and
 * starting index the step left behind.
 */
#pragma once

#include "processing/bottomdetection.h"

// A detector whose tracking state a test can set and whose search steps it
// can run one by one.
class TestableDetector : public BottomDetection
{
public:
    using BottomDetection::adjustBlankingAreaSignal;
    using BottomDetection::calculateCurrentSlope;
    using BottomDetection::calculateStartingIndex_usingSnr;
    using BottomDetection::checkForVerticalEdge;
    using BottomDetection::fitNewIndexes;
    using BottomDetection::getBestFittingIndex;
    using BottomDetection::getRefinedResult;
    using BottomDetection::getSimpleTresholdBorderIndex;
    using BottomDetection::getZeroBorderIndex;
    using BottomDetection::meanFilter_Nx1;
    using BottomDetection::setNewBottomIndex;
    using BottomDetection::spikeFilter_1;
    using BottomDetection::windowLengthInSamples;
    using BottomDetection::detectBiggestRisingEdges;
    using BottomDetection::rescaleToResolution;
    using BottomDetection::noteReceivedPing;

    // Writes one track's index and history by position, with no bounds check here, so `track` must
    // be a slot the detector's track containers already hold.
    void setTrack(int track, int index, const QVector<int>& history)
    {
        m_trackIndexes[track] = index;
        m_trackHistories[track] = history;
    }
    // The two vectors are taken as parallel lists: the edge at indexes[i] has strength
    // strengths[i].
    void setEdges(const QVector<int>& indexes, const QVector<int>& strengths)
    {
        m_edgeIndexes = indexes;
        m_edgeStrengths = strengths;
    }
    // The cast to quint16 wraps a negative track, so -1 is stored as 65535.
    void setSelected(int track, bool detected)
    {
        m_selectedTrack = quint16(track);
        m_bottomDetected = detected;
    }
    void setHistory(const QVector<int>& history) { m_bottomIndexHistory = history; }
    void setSlopeClass(int slopeClass) { m_slopeClass = slopeClass; }
    void setCounter(int counter) { m_bottomDetectedCounter = counter; }
    void setLastBottom(int index) { m_bottomIndex = index; }
    void setResolution(int resolution) { m_resolution = resolution; }
    void setStartingIndex(int index) { m_startingIndex = index; }
    void setWindowWidth(int width) { m_windowWidth = width; }
    // The last pings as received, oldest first, each kept as a ping keeps it
    // (after the blanking and the resolution are set).
    void setReceivedPings(const std::deque<std::vector<unsigned int>>& pings, int windowLength = 8)
    {
        // The kept pings are emptied first, so each call replaces them. Each ping then goes
        // through noteReceivedPing with the current m_resolution, so setResolution must be called
        // before this to take effect.
        m_received.clear();
        for (const std::vector<unsigned int>& ping : pings)
            noteReceivedPing(ping, m_resolution, windowLength);
    }
    // Sets the current ping and the two before it, in that order, as one step reads them.
    void setPings(const std::vector<unsigned int>& current, const std::vector<unsigned int>& previous,
                  const std::vector<unsigned int>& older)
    {
        m_inputData = current;
        m_previousInputData = previous;
        m_olderInputData = older;
    }
    // These accessors let a test see how a step moved the current ping into the previous and older
    // slots.
    const std::vector<unsigned int>& previousPing() const { return m_previousInputData; }
    const std::vector<unsigned int>& olderPing() const { return m_olderInputData; }
    int startingIndex() const { return m_startingIndex; }
};
