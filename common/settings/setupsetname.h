#pragma once

#include <QString>

// The name of a stored setup set becomes a folder name on the storage
// device, so it is checked wherever it enters and wherever a path is made of
// it: two to twenty ASCII letters or digits, or the idle mark "_" (no
// request). Our own check, not the field's editor pattern, which lets
// "[", "\", "]", "^", "_" and "`" through.
class SetupSetName
{
public:
    static const QString Idle;

    // True for a name that may become a folder name.
    static bool isValid(const QString& name);
    // isValid() or the idle mark; logs "Refused text for <field>: <name>"
    // when neither.
    static bool accepted(const QString& field, const QString& name);
    // The set's folder inside the setups folder, ending with "/"; empty for a
    // name that is not valid.
    static QString folderFor(const QString& setupsFolder, const QString& name);
};
