#pragma once

#include "validator.h"

// Accepts a decimal integer between min and max, both included.
class IntValidator : public Validator
{
public:
    IntValidator(int min, int max, const QString& message);

    bool validate(const QString& text) const override;
    QString validationMessage() const override;

    int min() const { return m_min; }
    void setMin(int min);
    int max() const { return m_max; }
    void setMax(int max);

private:
    int m_min;
    int m_max;
};
