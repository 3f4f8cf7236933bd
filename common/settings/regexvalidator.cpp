#include "regexvalidator.h"

#include "linesafetext.h"

RegexValidator::RegexValidator(const QString& pattern, const QString& message)
    : Validator(message)
    , m_regex(pattern, Qt::CaseSensitive, QRegExp::RegExp)
{
}

// Whatever the pattern allows, a text that would break a setup line is refused.
bool RegexValidator::validate(const QString& text) const
{
    return LineSafeText::isSafe(text) && m_regex.exactMatch(text);
}
