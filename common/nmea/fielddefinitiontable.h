#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

class QMetaObject;
class QObject;
class QValidator;
class ValidatedProperty;
class ValidatorShortcut;

// The field definitions of one class with fields (a sentence class or a
// navigation store), read from its definition texts once and kept for the
// life of the process. A table never changes after it is built, so any thread
// may read it; its validators are shared by every field built from it (and by
// every other table with the same validator text), so a regular expression is
// compiled once, not once per sentence object.
class FieldDefinitionTable
{
public:
    enum class Kind { Float, Int, String };

    struct Field
    {
        QByteArray name;
        int propertyIndex = 0;
        Kind kind = Kind::String;
        int fixedLength = 0;
        int maxFieldLength = 0;
        int fixedDigitsBeforePoint = 0;
        int leastDecimalsReceived = 0;
        int sendDecimals = 1;
        int validityLimit = 10;
        bool canBeNullField = true;
        QString defaultValue;
        double defaultFloat = 0.0;
        int defaultInt = 0;
        const QValidator* validator = nullptr;
        const ValidatorShortcut* shortcut = nullptr;
    };

    // The table of a class, built on its first use. A definition that does
    // not parse raises SettingsError (after its debug line); no table is kept
    // then, so every later attempt raises again.
    static const FieldDefinitionTable& of(const QMetaObject* meta);

    const std::vector<Field>& fields() const { return m_fields; }

    // Builds one field object per definition as a child of object, installs
    // it in its property and, when fields is given, appends it there too.
    void buildFields(QObject* object, std::vector<ValidatedProperty*>* fields) const;

private:
    explicit FieldDefinitionTable(const QMetaObject* meta);

    std::vector<Field> m_fields;
};
