/*
 * Checks decimal integer text against inclusive bounds; new bounds apply from the next validate.
 */
#include "intvalidator.h"

IntValidator::IntValidator(int min, int max, const QString& message)
    : Validator(message)
    , m_min(min)
    , m_max(max)
{
}

bool IntValidator::validate(const QString& text) const
{
    bool ok = false;
    // Empty text, fractions and values beyond int fail.
    const int value = text.toInt(&ok, 10);
    return ok && m_min <= value && value <= m_max;
}

QString IntValidator::validationMessage() const
{
    return withBounds(m_validation_message, QString::number(m_min), QString::number(m_max));
}

void IntValidator::setMin(int min)
{
    m_min = min;
}

void IntValidator::setMax(int max)
{
    m_max = max;
}
