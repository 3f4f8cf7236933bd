#include "validatorshortcut.h"

#include <QIntValidator>
#include <QRegularExpressionValidator>

namespace {
// Nine digits always fit the range arithmetic; longer texts go to the validator.
constexpr int MaxPlainDigits = 9;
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
    }
}

ValidatorShortcut::Answer ValidatorShortcut::answer(const QString& text) const
{
    if (m_knows_characters && text.size() == 1)
        return singleCharacter(text.at(0));
    if (m_knows_digits)
        return plainDigits(text);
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
