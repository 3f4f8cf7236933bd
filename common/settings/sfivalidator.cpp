/*
 * Checks an SFI against its pattern through the embedded RegexValidator first and against the
 * owner's list second, keeping the message of the first check that refuses.
 */
#include "sfivalidator.h"

SfiValidator::SfiValidator(const QStringList* sfisOnNetwork, const QString& pattern, const QString& takenMessage,
                           const QString& message)
    : Validator(message)
    , m_pattern_check(pattern, message)
    , m_sfis_on_network(sfisOnNetwork)
    , m_taken_message(takenMessage)
{
}

bool SfiValidator::validate(const QString& text) const
{
    if (!m_pattern_check.validate(text)) {
        m_validation_message = m_pattern_check.validationMessage();
        return false;
    }
    // A null list skips the taken check, so only the form counts.
    if (m_sfis_on_network && m_sfis_on_network->contains(text)) {
        m_validation_message = m_taken_message;
        return false;
    }
    return true;
}
