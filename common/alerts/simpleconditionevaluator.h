#pragma once

#include "alertconditionevaluator.h"

// A yes/no condition: a change raises or clears its alert, a repeated value
// is reported as it is (true = normal).
class SimpleConditionEvaluator : public AlertConditionEvaluator
{
    Q_OBJECT
public:
    SimpleConditionEvaluator(const QString& alertName, const QString& actionSource, QObject* parent);

public slots:
    void setConditionStateNormal(bool is_normal);
};
