#include "regexvalidator.h"

namespace {
bool holdsSeparatorOrBlank(const QString& text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char(',') || c == QLatin1Char('=') || c == QLatin1Char(';') || c.isSpace())
            return true;
    }
    return false;
}
} // namespace

RegexValidator::RegexValidator(const QString& pattern, const QString& message)
    : Validator(message)
    , m_regex(pattern, Qt::CaseSensitive, QRegExp::RegExp)
{
}

bool RegexValidator::validate(const QString& text) const
{
    return !holdsSeparatorOrBlank(text) && m_regex.exactMatch(text);
}
