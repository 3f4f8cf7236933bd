/*
 * Holds a value band and its mode. evaluateCondition() turns readings into normal or abnormal
 * states, and after enough differing readings it raises or clears the alert.
 */
#pragma once

#include "delayedalertconditionevaluator.h"

// A band of values: normal strictly inside it (or, when set so, outside it).
// Raises and clears whether connected or not.
class ValueWithinRangeConditionEvaluator : public DelayedAlertConditionEvaluator
{
    Q_OBJECT
public:
    ValueWithinRangeConditionEvaluator(
        const QString& alertName, const QString& actionSource, bool connectToAlert, QObject* parent);

    float rangeLowerLimit() const { return m_rangeLowerLimit; }
    float rangeUpperLimit() const { return m_rangeUpperLimit; }
    bool insideTheRange() const { return m_insideTheRange; }
    void setInsideTheRange(bool inside) { m_insideTheRange = inside; }
    bool deactivateOnZeroCondition() const { return m_deactivateOnZeroCondition; }
    void setDeactivateOnZeroCondition(bool deactivate) { m_deactivateOnZeroCondition = deactivate; }

public slots:
    void evaluateCondition(float new_value);
    void setRangeLowerLimit(float limit) { m_rangeLowerLimit = limit; }
    void setRangeUpperLimit(float limit) { m_rangeUpperLimit = limit; }

private:
    // Defaults of 0 and 5. Both limits are exclusive, so a reading equal to either one is abnormal
    // in both modes.
    float m_rangeLowerLimit = 0.0f;
    float m_rangeUpperLimit = 5.0f;
    // false: normal means strictly below the lower limit or strictly above the upper one.
    bool m_insideTheRange = true;
    bool m_deactivateOnZeroCondition = false;
};
