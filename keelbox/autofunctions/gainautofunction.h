#pragma once

#include "autofunctions/estransducerautofunctions.h"
#include "processing/signalstrengthtracker.h"

#include <QVector>

#include <vector>

class GainAutoFunctionSetup;

// Keeps the combined gain of a channel in the band where echoes are neither
// clipped nor lost: a start gain (or a cap) per range, and one step down or
// up per ping from the strength of the echo.
class GainAutoFunction : public ESTransducerAutoFunctions
{
    Q_OBJECT
public:
    GainAutoFunction(ESSetup* setup, ESRuntime* runtime, int channel, QObject* parent);
    using ESTransducerAutoFunctions::depthChanged;

    void destroyConnections() override {}
    void setValuesAndCreateConnections() override {}

    void checkIfMaximumIsInsideLimits(const std::vector<unsigned int>& samples, int starting_index, int window_begin,
                                      int window_end);
    int maxGainForRange(int range_index) const;
    void incrementGain();
    void decrementGain();
    void setCurrentGainIndex(int gain_index, int max_gain_index);

public slots:
    void depthChanged(double depth, bool force_recalculation) override;
    void rangeChanged(int range_index) override;

private:
    static unsigned int limitOf(int percentage) { return unsigned(percentage * 65535 / 100); }
    void resetTrackers();
    // True when some zone from the starting index on was too strong.
    bool anyZoneTooStrong(const std::vector<unsigned int>& samples, int starting_index, int zoneLength);

    GainAutoFunctionSetup* m_gainSettings = nullptr;
    int m_weakSignalCounter = 0;
    int m_weakSignalLimit = 1;
    QVector<SignalStrengthTracker> m_zoneTrackers;
};
