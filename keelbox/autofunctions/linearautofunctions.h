#pragma once

#include "autofunctions/estransducerautofunctions.h"

// An automatic function whose value lies on a straight line over the depth,
// through (depth 1, value 1) and (depth 2, value 2).
class LinearAutoFunctions : public ESTransducerAutoFunctions
{
    Q_OBJECT
public:
    using ESTransducerAutoFunctions::ESTransducerAutoFunctions;
    using ESTransducerAutoFunctions::depthChanged;

    virtual void setCalculatedValue() = 0;

    float slope() const { return m_slope; }
    int offset() const { return m_offset; }
    bool hasLine() const { return m_hasLine; }
    int calculatedValue() const { return m_calculatedValue; }
    // The line's value at a depth, truncated toward zero.
    int valueAt(float depth) const { return int(float(m_offset) + depth * m_slope); }

public slots:
    void setDepth1(double depth);
    void setDepth2(double depth);
    void setDependantVariable1(int value);
    void setDependantVariable2(int value);
    void setDepthResolution(double resolution);
    void setDependantVariableResolution(int resolution);
    void depthChanged(double depth, bool force_recalculation) override;
    void rangeChanged(int range_index) override;

protected:
    void setDepthValuesAndCreateConnections();
    void destroyDepthConnections() { dropFrequencyConnections(); }
    void calculateSlopeAndOffset();

    float m_depth1 = 0.0f;
    float m_depth2 = 0.0f;
    int m_dependantVariable1 = 0;
    int m_dependantVariable2 = 0;
    float m_slope = 0.0f;
    int m_offset = 0;
    float m_depthResolution = 0.0f;
    int m_dependantVariableResolution = 0;
    int m_calculatedValue = 0;
    // False until two different depths have given a line.
    bool m_hasLine = false;
};
