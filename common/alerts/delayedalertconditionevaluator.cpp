/*
 * Counts consecutive evaluations on the far side so that a state change waits until the count
 * passes the limit.
 */
#include "delayedalertconditionevaluator.h"

DelayedAlertConditionEvaluator::DelayedAlertConditionEvaluator(
    const QString& alertName, const QString& actionSource, bool connectToAlert, QObject* parent)
    : AlertConditionEvaluator(alertName, actionSource, connectToAlert, parent)
{
}

bool DelayedAlertConditionEvaluator::countTowardsChange()
{
    // With limit 2, the third call returns true and the count restarts.
    if (++m_stateChangedCounter <= m_stateChangedCounterLimit)
        return false;
    m_stateChangedCounter = 0;
    return true;
}
