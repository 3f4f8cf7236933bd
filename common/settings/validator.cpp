/*
 * Stores the message and format of a settings validator; the base accepts every text.
 */
#include "validator.h"

Validator::Validator(const QString& message)
    : m_validation_message(message)
{
}

Validator::~Validator() = default;

bool Validator::validate(const QString&) const
{
    return true;
}

QString Validator::validationMessage() const
{
    return m_validation_message;
}

void Validator::setFormat(const QString& format)
{
    m_format = format;
}

void Validator::setValidation_message(const QString& message)
{
    m_validation_message = message;
}

// With "between %1 and %2", "0" and "10" this gives "between 0 and 10".
QString Validator::withBounds(const QString& message, const QString& min, const QString& max)
{
    QString text = message;
    text.replace(QLatin1String("%1"), min);
    text.replace(QLatin1String("%2"), max);
    return text;
}
