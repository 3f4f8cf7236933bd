#pragma once

#include "validator.h"

#include <QStringList>

#include <memory>

class QObject;

// Builds validators from the "validator=" value of a field definition:
// "float;min;max[;message[;extra]]", "int;min;max[;message]",
// "uint;min;max[;message]", "regex;pattern[;message]", "ip[;message]",
// "sfi;pattern[;taken message[;message]]". The kind is found by its name
// anywhere in the first item, in any letter case.
class ValidatorFactory
{
public:
    // None for a kind it does not know. Arguments that do not fit the kind are
    // an error in a fixed definition and raise SettingsError with the reason.
    // An SFI validator checks against sfisOnNetwork (none: no SFI is taken).
    static std::unique_ptr<Validator> create(const QString& validatorValue,
                                             const QStringList* sfisOnNetwork = nullptr);

    // The validator of one field of a record, from the field's definition
    // text; none when the field has no definition or no validator. Code that
    // takes a value from outside for a field checks it with this.
    static std::unique_ptr<Validator> createForField(const QObject* record, const QString& fieldName,
                                                     const QStringList* sfisOnNetwork = nullptr);
};
