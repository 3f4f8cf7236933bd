/*
 * Declares the range auto function of one transducer channel, a specialisation of
 * ESTransducerAutoFunctions whose slots take range, depth, active-channel, maximum-range,
 * calibration and default-setting changes. A second instance for the other channel can be linked
 * through setOtherChannelRangeAutoFunction. The search state (flag, counter, limit, and found and
 * stepped-down markers) sits beside the current, previous and maximum range indexes. The read
 * accessors expose this state without changing it.
 */
#pragma once

#include "autofunctions/estransducerautofunctions.h"

// Keeps the range of the active channel fitted to the measured depth: steps
// it up before the bottom leaves the picture, down when the bottom lies high
// in it, and walks a fixed cycle of ranges while the bottom stays lost.
class RangeAutoFunction : public ESTransducerAutoFunctions
{
    Q_OBJECT
public:
    RangeAutoFunction(ESSetup* setup, ESRuntime* runtime, int channel, QObject* parent);
    using ESTransducerAutoFunctions::depthChanged;

    void destroyConnections() override {}
    void setValuesAndCreateConnections() override {}
    void setBottomDetected(bool detected) override;

    // Only stores the pointer; nothing here connects to the other instance or owns it.
    void setOtherChannelRangeAutoFunction(RangeAutoFunction* other) { m_other = other; }
    void setCurrentRangeEnum(int range_index);
    void incrementRange();
    void decrementRange();
    void decrementToSmallestFittingRange(float required_depth);
    void setParams_InRangeChangeToDetectBottom();
    void copyDataFromOtherChannel();

    int currentRangeIndex() const { return m_currentRange; }
    int previousRange() const { return m_previousRange; }
    int maximumRange() const { return m_maximumRange; }
    bool isSearching() const { return m_searching; }
    int searchCounter() const { return m_searchCounter; }
    bool isShallow() const { return m_shallow; }

public slots:
    void rangeChanged(int range_index) override;
    void setAutoFunctionsOnOff(int value) override;
    // Overriding this one signature would hide the base class's other depthChanged overloads; the
    // using declaration above keeps them visible through this class.
    void depthChanged(double depth, bool force_recalculation) override;
    void activeChannelChanged(int channel) override;
    void maxRangeEnumChanged(int max_range_enum);
    void setSnrCalibrationState(int v);
    void setManualCalibrationDepth(double) {}
    void changeRangeToDetectBottom(bool force_weaker_channel_change);
    // Forwards false, so the slot can be connected to a signal that carries no arguments.
    void changeRangeToDetectBottom() { changeRangeToDetectBottom(false); }
    void setDefaultAutoSettings(int v);

private:
    void connectToBottomDetection();
    void stepForDepth(float depth, float predicted);

    RangeAutoFunction* m_other = nullptr;
    int m_currentRange = 0;
    int m_maximumRange = 22;
    int m_searchCounter = 0;
    int m_searchLimit = 10;
    bool m_searching = false;
    bool m_foundDuringSearch = false;
    bool m_steppedDownDuringSearch = false;
    bool m_shallow = false;
    int m_previousRange = 0;
    QMetaObject::Connection m_bottomConnection;
};
