#pragma once

#include "alertconditionevaluator.h"

class QTimer;

// Raises its alert when no good news has come for a number of counts; a
// call with good news clears the count and returns the condition to normal.
// Counts come from the caller or, with the internal counter, from the one
// one-second timer that all timeout evaluators share.
class TimeoutConditionEvaluator : public AlertConditionEvaluator
{
    Q_OBJECT
public:
    TimeoutConditionEvaluator(const QString& alertName, const QString& actionSource, QObject* parent);

    int timeoutCounter() const { return m_timeoutCounter; }
    int timeoutCountLimit() const { return m_timeoutCountLimit; }
    int timeoutWarningLimit() const { return m_timeoutWarningLimit; }
    bool enableInternalWarning() const { return m_enableInternalWarning; }
    bool useInternalCounter() const { return m_useInternalCounter; }
    void setUseInternalCounter(bool use) { m_useInternalCounter = use; }

    void increaseCounter();
    void clearCounter();

    // The shared one-second timer, created and started with the first
    // timeout evaluator; never stopped.
    static QTimer* sharedTimer();

public slots:
    // true: the count starts again and an abnormal condition becomes normal
    // (its alert cleared unless the evaluator only reports its state).
    // false: one count, unless the evaluator counts on its own.
    void evaluateCondition(bool normal_state);
    void setEnableInternalWarning(bool enable) { m_enableInternalWarning = enable; }
    void setTimeoutCountLimit(int limit) { m_timeoutCountLimit = limit; }
    void setTimeoutWarningLimit(int limit) { m_timeoutWarningLimit = limit; }

signals:
    void timeoutInternalWarning(QString source);

private slots:
    void staticTimerTimeuot();

private:
    static QTimer* m_timer;

    int m_timeoutCounter = 0;
    bool m_enableInternalWarning = false;
    int m_timeoutCountLimit = 10;
    int m_timeoutWarningLimit = 5;
    bool m_useInternalCounter = false;
};
