#pragma once

#include "regexvalidator.h"

#include <QStringList>

// Accepts an SFI that has the form of the pattern and is not yet used by
// another device on the network. The list of SFIs on the network belongs to
// its owner and is read at every check.
class SfiValidator : public Validator
{
public:
    SfiValidator(const QStringList* sfisOnNetwork, const QString& pattern, const QString& takenMessage,
                 const QString& message);

    // On refusal the message becomes the reason: the form's or the taken message.
    bool validate(const QString& text) const override;

private:
    RegexValidator m_pattern_check;
    const QStringList* m_sfis_on_network;
    QString m_taken_message;
};
