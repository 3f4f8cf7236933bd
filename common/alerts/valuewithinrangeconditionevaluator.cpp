/*
 * Classifies each reading against the range limits and raises or clears when the state changes.
 */
#include "valuewithinrangeconditionevaluator.h"

ValueWithinRangeConditionEvaluator::ValueWithinRangeConditionEvaluator(
    const QString& alertName, const QString& actionSource, bool connectToAlert, QObject* parent)
    : DelayedAlertConditionEvaluator(alertName, actionSource, connectToAlert, parent)
{
}

void ValueWithinRangeConditionEvaluator::evaluateCondition(float new_value)
{
    // Both comparisons are strict. With limits 0 and 5, the value 5.0 is abnormal in either mode.
    const bool inside = m_rangeLowerLimit < new_value && new_value < m_rangeUpperLimit;
    const bool normal = m_insideTheRange ? inside : (new_value < m_rangeLowerLimit || new_value > m_rangeUpperLimit);
    // A reading that matches the current state resets the pending change count.
    if (normal == isConditionStateNormal()) {
        resetStateChangedCounter();
        return;
    }
    // A differing reading switches the state only once countTowardsChange() allows it.
    if (!countTowardsChange())
        return;
    setConditionStateNormal(normal);
    if (normal)
        emit clearAlert(actionSource());
    else
        emit raiseAlert(actionSource());
}
