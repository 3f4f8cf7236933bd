/*
 * Checks that text is an unsigned decimal within inclusive bounds and builds its message from the
 * same bounds, which are kept unsigned while the setters take int.
 */
#include "uintvalidator.h"

UintValidator::UintValidator(unsigned int min, unsigned int max, const QString& message)
    : Validator(message)
    , m_min(min)
    , m_max(max)
{
}

bool UintValidator::validate(const QString& text) const
{
    // The text conversion would take a leading "+"; a signed text is no unsigned value.
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1Char('+')) || trimmed.startsWith(QLatin1Char('-')))
        return false;
    bool ok = false;
    const unsigned int value = text.toUInt(&ok, 10);
    // Both bounds are included: with min 1 and max 10, "10" passes while "11" and "0" fail.
    return ok && m_min <= value && value <= m_max;
}

QString UintValidator::validationMessage() const
{
    return withBounds(m_validation_message, QString::number(m_min), QString::number(m_max));
}

void UintValidator::setMin(int min)
{
    m_min = static_cast<unsigned int>(min);
}

void UintValidator::setMax(int max)
{
    m_max = static_cast<unsigned int>(max);
}
