#pragma once

#include "validator.h"

#include <QRegExp>

// Accepts a text that the pattern matches as a whole (case-sensitive).
//
// Texts accepted here are stored in setup lines and files and sent to the
// other program, whose separators ("," "=" ";") have no escape, and a blank
// in a stored text has cut files short before. So a text holding any of
// these or other white space is refused, whatever the pattern allows.
class RegexValidator : public Validator
{
public:
    RegexValidator(const QString& pattern, const QString& message);

    bool validate(const QString& text) const override;

private:
    QRegExp m_regex;
};
