#pragma once

#include "delayedalertconditionevaluator.h"

// A limit with a direction and a hysteresis: with alarm above, the condition
// arises above the limit and ends below limit - hysteresis; without it, it
// arises below the limit and ends above limit + hysteresis.
class ExceedingConditionEvaluator : public DelayedAlertConditionEvaluator
{
    Q_OBJECT
public:
    ExceedingConditionEvaluator(const QString& alertName, const QString& actionSource, bool alarmAbove,
        bool connectToAlert, QObject* parent);

    float conditionLimit() const { return m_conditionLimit; }
    float conditionHysteresis() const { return m_conditionHysteresis; }
    bool deactivateOnZeroCondition() const { return m_deactivateOnZeroCondition; }
    // A limit of 0 then switches the alert off, and a non-zero one back on.
    void setDeactivateOnZeroCondition(bool deactivate) { m_deactivateOnZeroCondition = deactivate; }

public slots:
    void evaluateCondition(float new_value);
    void setConditionLimit(float limit);
    void setConditionHysteresis(float hysteresis) { m_conditionHysteresis = hysteresis; }

private:
    void changeState(bool normal);

    float m_conditionLimit = 0.0f;
    float m_conditionHysteresis = 2.0f;
    bool m_alarmAbove;
    bool m_deactivateOnZeroCondition = false;
};
