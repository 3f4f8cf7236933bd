/*
 * Turns a yes/no condition into alert signals by comparing each new value with the stored state.
 */
#include "simpleconditionevaluator.h"

SimpleConditionEvaluator::SimpleConditionEvaluator(
    const QString& alertName, const QString& actionSource, QObject* parent)
    : AlertConditionEvaluator(alertName, actionSource, true, parent)
{
}

void SimpleConditionEvaluator::setConditionStateNormal(bool is_normal)
{
    // Compared against the old state, which the base call below then replaces: a repeat is only
    // reported, true after false clears, and false after true raises.
    if (is_normal == isConditionStateNormal())
        emit reportState(is_normal);
    else if (is_normal)
        emit clearAlert(actionSource());
    else
        emit raiseAlert(actionSource());
    AlertConditionEvaluator::setConditionStateNormal(is_normal);
}
