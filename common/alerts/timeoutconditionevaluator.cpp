#include "timeoutconditionevaluator.h"

TimeoutConditionEvaluator::TimeoutConditionEvaluator(
    const QString& alertName, const QString& actionSource, QObject* parent)
    : AlertConditionEvaluator(alertName, actionSource, true, parent)
{
}

void TimeoutConditionEvaluator::evaluateCondition(bool normal_state)
{
    if (normal_state)
        clearCounter();
    else if (!m_useInternalCounter)
        increaseCounter();
}

void TimeoutConditionEvaluator::increaseCounter()
{
    ++m_timeoutCounter;
    if (!isConditionStateNormal())
        return;
    if (m_timeoutCounter == m_timeoutWarningLimit) {
        if (m_enableInternalWarning)
            emit timeoutInternalWarning(actionSource());
        return;
    }
    if (m_timeoutCounter >= m_timeoutCountLimit) {
        setConditionStateNormal(false);
        emit raiseAlert(actionSource());
    }
}

void TimeoutConditionEvaluator::clearCounter()
{
    if (!isConditionStateNormal()) {
        setConditionStateNormal(true);
        if (!onlyReportAlertState())
            emit clearAlert(actionSource());
    }
    m_timeoutCounter = 0;
}
