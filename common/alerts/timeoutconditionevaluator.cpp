/*
 * Counts missed good news toward a limit, warns once at a lower count and raises at the limit.
 * Good news clears the count.
 */
#include "timeoutconditionevaluator.h"

#include <QTimer>

namespace
{
const int kTickMs = 1000;
}

QTimer* TimeoutConditionEvaluator::m_timer = nullptr;

QTimer* TimeoutConditionEvaluator::sharedTimer()
{
    if (!m_timer)
        m_timer = new QTimer(nullptr);
    return m_timer;
}

TimeoutConditionEvaluator::TimeoutConditionEvaluator(
    const QString& alertName, const QString& actionSource, QObject* parent)
    : AlertConditionEvaluator(alertName, actionSource, true, parent)
{
    QTimer* timer = sharedTimer();
    // Only the first evaluator starts the timer; the rest just connect to it.
    if (!timer->isActive())
        timer->start(kTickMs);
    connect(timer, &QTimer::timeout, this, &TimeoutConditionEvaluator::staticTimerTimeuot);
}

void TimeoutConditionEvaluator::staticTimerTimeuot()
{
    // Ticks count only for evaluators that count on their own.
    if (m_useInternalCounter)
        increaseCounter();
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
    // Once abnormal, further counts change nothing until a clear.
    if (!isConditionStateNormal())
        return;
    // With the defaults of 5 and 10, count 5 warns and count 10 raises. A warning limit equal to
    // the count limit delays the raise by one count.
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
        // An evaluator that only reports its state returns to normal without clearing its alert.
        if (!onlyReportAlertState())
            emit clearAlert(actionSource());
    }
    m_timeoutCounter = 0;
}
