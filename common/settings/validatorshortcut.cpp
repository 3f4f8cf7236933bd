#include "validatorshortcut.h"

#include <QDoubleValidator>
#include <QIntValidator>
#include <QRegularExpressionValidator>

namespace {
// Nine digits always fit the range arithmetic; longer texts go to the validator.
constexpr int MaxPlainDigits = 9;
// Fifteen decimal digits always form an integer below 2^53.
constexpr int MaxDecimalDigits = 15;

// A real validator whose answers for plain decimals follow from its range:
// standard notation, no limit on the decimals a plain text can have, and a
// locale that writes such texts as the C locale does.
bool rangeDecides(const QDoubleValidator* real)
{
    const QLocale locale = real->locale();
    return real->notation() == QDoubleValidator::StandardNotation && real->decimals() >= MaxDecimalDigits
           && locale.decimalPoint() == QLatin1Char('.') && locale.zeroDigit() == QLatin1Char('0')
           && locale.negativeSign() == QLatin1Char('-');
}
} // namespace

ValidatorShortcut::ValidatorShortcut(const QValidator* validator)
{
    if (qobject_cast<const QRegularExpressionValidator*>(validator)) {
        // Asking the pattern itself keeps its exact rules (anchoring, classes).
        for (int code = 0; code < 256; ++code) {
            QString text(QChar(static_cast<ushort>(code)));
            int position = 0;
            m_accepted_characters[static_cast<size_t>(code)] =
                validator->validate(text, position) == QValidator::Acceptable;
        }
        m_knows_characters = true;
    } else if (const auto* whole = qobject_cast<const QIntValidator*>(validator)) {
        m_knows_digits = true;
        m_bottom = whole->bottom();
        m_top = whole->top();
    } else if (const auto* real = qobject_cast<const QDoubleValidator*>(validator)) {
        m_knows_decimals = rangeDecides(real);
        m_real_bottom = real->bottom();
        m_real_top = real->top();
    }
}

ValidatorShortcut::Answer ValidatorShortcut::answer(const QString& text) const
{
    if (m_knows_characters && text.size() == 1)
        return singleCharacter(text.at(0));
    if (m_knows_digits)
        return plainDigits(text);
    if (m_knows_decimals)
        return plainDecimal(text);
    return Answer::AskValidator;
}

ValidatorShortcut::Answer ValidatorShortcut::singleCharacter(QChar character) const
{
    if (character.unicode() > 0xFF)
        return Answer::AskValidator;
    return m_accepted_characters[character.unicode()] ? Answer::Accepted : Answer::Refused;
}

ValidatorShortcut::Answer ValidatorShortcut::plainDigits(const QString& text) const
{
    if (text.isEmpty() || text.size() > MaxPlainDigits)
        return Answer::AskValidator;
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return Answer::AskValidator;
        value = value * 10 + (c.unicode() - '0');
    }
    return value >= m_bottom && value <= m_top ? Answer::Accepted : Answer::Refused;
}

ValidatorShortcut::Answer ValidatorShortcut::plainDecimal(const QString& text) const
{
    double value = 0.0;
    if (!readPlainDecimal(text, &value))
        return Answer::AskValidator;
    // The validator refuses any minus sign there, also that of "-0".
    if (m_real_bottom >= 0.0 && text.startsWith(QLatin1Char('-')))
        return Answer::Refused;
    return value >= m_real_bottom && value <= m_real_top ? Answer::Accepted : Answer::Refused;
}

bool ValidatorShortcut::readPlainDecimal(const QString& text, double* value)
{
    // The digits form an integer below 2^53 and the power of ten is exact,
    // so the one division rounds correctly, as the general conversion does.
    static const double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const QChar* c = text.constData();
    const QChar* const end = c + text.size();
    const bool negative = c != end && *c == QLatin1Char('-');
    if (negative)
        ++c;
    quint64 digits = 0;
    int count = 0;
    int before = 0;
    int decimals = 0;
    bool point = false;
    for (; c != end; ++c) {
        const ushort code = c->unicode();
        if (code >= '0' && code <= '9') {
            if (++count > MaxDecimalDigits)
                return false;
            digits = digits * 10 + (code - '0');
            if (point)
                ++decimals;
            else
                ++before;
        } else if (code == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (before == 0 || (point && decimals == 0))
        return false;
    const double magnitude = static_cast<double>(digits) / powers[decimals];
    *value = negative ? -magnitude : magnitude;
    return true;
}
