#pragma once

#include "alertconditionevaluator.h"

// An evaluator that takes a new condition state only after it has been seen
// in more consecutive evaluations than its limit (limit 0: at once).
class DelayedAlertConditionEvaluator : public AlertConditionEvaluator
{
    Q_OBJECT
public:
    DelayedAlertConditionEvaluator(
        const QString& alertName, const QString& actionSource, bool connectToAlert, QObject* parent);

    int stateChangedCounterLimit() const { return m_stateChangedCounterLimit; }
    void setStateChangedCounterLimit(int limit) { m_stateChangedCounterLimit = limit; }
    void resetStateChangedCounter() { m_stateChangedCounter = 0; }

protected:
    // One more evaluation on the other side; true when the state is to change
    // now (the count then starts again).
    bool countTowardsChange();

private:
    int m_stateChangedCounter = 0;
    int m_stateChangedCounterLimit = 0;
};
