#pragma once

#include "validator.h"

// Accepts an unsigned decimal integer (no sign) between min and max, both
// included. The accessors take and give int, as the callers expect.
class UintValidator : public Validator
{
public:
    UintValidator(unsigned int min, unsigned int max, const QString& message);

    bool validate(const QString& text) const override;
    QString validationMessage() const override;

    int min() const { return static_cast<int>(m_min); }
    void setMin(int min);
    int max() const { return static_cast<int>(m_max); }
    void setMax(int max);

private:
    unsigned int m_min;
    unsigned int m_max;
};
