/*
 * Compares each value with a directed limit and hysteresis and, after the delay count, flips the
 * condition state, telling either the alert or a state listener.
 */
#include "exceedingconditionevaluator.h"

ExceedingConditionEvaluator::ExceedingConditionEvaluator(const QString& alertName, const QString& actionSource,
    bool alarmAbove, bool connectToAlert, QObject* parent)
    : DelayedAlertConditionEvaluator(alertName, actionSource, connectToAlert, parent)
    , m_alarmAbove(alarmAbove)
{
}

void ExceedingConditionEvaluator::evaluateCondition(float new_value)
{
    // Limit 0 with deactivate-on-zero forces Normal and a clear on every value.
    if (m_conditionLimit == 0.0f && m_deactivateOnZeroCondition) {
        setConditionStateNormal(true);
        emit clearAlert(actionSource());
        return;
    }
    // The sign turns the comparisons around. With alarm below (d = -1), limit 10 and hysteresis 2,
    // the condition arises below 10 and ends above 12.
    const float d = m_alarmAbove ? 1.0f : -1.0f;
    const bool otherSide = isConditionStateNormal()
        ? new_value * d > d * m_conditionLimit
        : new_value * d < d * m_conditionLimit - m_conditionHysteresis;
    // Any value back on the own side restarts the count, so only consecutive values lead to a
    // change.
    if (!otherSide) {
        resetStateChangedCounter();
        return;
    }
    if (countTowardsChange())
        changeState(!isConditionStateNormal());
}

void ExceedingConditionEvaluator::changeState(bool normal)
{
    setConditionStateNormal(normal);
    if (!isConnectedToAlert())
        emit reportState(!normal);
    else if (normal)
        emit clearAlert(actionSource());
    else
        emit raiseAlert(actionSource());
}

void ExceedingConditionEvaluator::setConditionLimit(float limit)
{
    if (m_deactivateOnZeroCondition) {
        // Only a crossing to or from zero switches the alert. The new limit is stored afterwards.
        if (m_conditionLimit == 0.0f && limit != 0.0f) {
            emit setAlertDeactivated(false);
        } else if (m_conditionLimit != 0.0f && limit == 0.0f) {
            setConditionStateNormal(true);
            emit setAlertDeactivated(true);
        }
    }
    m_conditionLimit = limit;
}
