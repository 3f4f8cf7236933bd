/*
 * Turns the class-info definition texts of a class with fields into Field records, one per
 * property after the first, and caches one table per QMetaObject and one validator per type and
 * text in a process-wide registry. FieldDefinitionTable::of must come first. buildFields then
 * creates a float, int or string property object per record, as a child of the object, gives it
 * the shared validator and default, and writes it into its property through a meta-call. Any
 * malformed definition is logged and raised as SettingsError.
 */
#include "fielddefinitiontable.h"

#include "nmea/nmeamessage.h"
#include "settings/settingserror.h"
#include "settings/validatedfloatproperty.h"
#include "settings/validatedintproperty.h"
#include "settings/validatedstringproperty.h"
#include "settings/validatorshortcut.h"

#include <QDebug>
#include <QDoubleValidator>
#include <QHash>
#include <QIntValidator>
#include <QMetaClassInfo>
#include <QMetaProperty>
#include <QRegularExpressionValidator>

#include <mutex>

namespace {

const char* const FieldErrorPrefix = "void NmeaMessage::initializeProperties(): ";

// Because this never returns, code after a call to it runs only on input that parsed.
[[noreturn]] void definitionError(const QString& debugLine, const char* error)
{
    qDebug().noquote() << debugLine;
    throw SettingsError(QString::fromLatin1(error));
}

// One key=value token of a definition text into field.
void readToken(const QString& propertyName, const QString& token, FieldDefinitionTable::Field& field,
               QString& type, QString& validatorText)
{
    // value() gives an empty string when the token has no "=".
    const QStringList keyAndValue = token.split(QLatin1Char('='));
    const QString key = keyAndValue.at(0);
    const QString value = keyAndValue.value(1);

    // number points at the integer member the key names, so all six numeric keys share one parse
    // path.
    int* number = nullptr;
    if (key == QLatin1String("fixedLength"))
        number = &field.fixedLength;
    else if (key == QLatin1String("maxFieldLength"))
        number = &field.maxFieldLength;
    else if (key == QLatin1String("fixedDigitsBeforePoint"))
        number = &field.fixedDigitsBeforePoint;
    else if (key == QLatin1String("leastDecimalsReceived"))
        number = &field.leastDecimalsReceived;
    else if (key == QLatin1String("sendDecimals"))
        number = &field.sendDecimals;
    else if (key == QLatin1String("validityLimit"))
        number = &field.validityLimit;

    if (number) {
        bool ok = false;
        *number = value.toInt(&ok, 10);
        if (!ok)
            definitionError(QLatin1String(FieldErrorPrefix) + "classinfo error: " + propertyName + " " + key,
                            "void NmeaMessage::initializeProperties(): classinfo error!");
    } else if (key == QLatin1String("type")) {
        type = value;
    } else if (key == QLatin1String("validator")) {
        validatorText = value;
    } else if (key == QLatin1String("defaultValue")) {
        field.defaultValue = value;
    } else if (key == QLatin1String("canBeNullField") && value == QLatin1String("false")) {
        field.canBeNullField = false;
    } else {
        definitionError(QLatin1String(FieldErrorPrefix) + "classinfo field error: " + propertyName + " " + key,
                        "void NmeaMessage::initializeProperties(): classinfo field error!");
    }
}

bool readBounds(const QString& validatorText, double* bottom, double* top)
{
    const QStringList items = validatorText.split(QLatin1Char(';'));
    bool bottomOk = false;
    bool topOk = false;
    *bottom = items.value(0).toDouble(&bottomOk);
    *top = items.value(1).toDouble(&topOk);
    return bottomOk && topOk;
}

// The tables and the shared validators. Built under the lock, never changed
// or freed afterwards: a reader needs the lock only to find a table.
struct SharedValidator
{
    const QValidator* validator = nullptr;
    const ValidatorShortcut* shortcut = nullptr;
};

struct Registry
{
    std::mutex lock;
    // Keyed by QMetaObject pointer, one table per class.
    QHash<const QMetaObject*, const FieldDefinitionTable*> tables;
    // Keyed by type, a newline and the validator text, so the same text under "int" and "float"
    // gives two validators.
    QHash<QString, SharedValidator> validators;
};

Registry& registry()
{
    // Allocated once on first use and never deleted, so it stays valid during static destruction;
    // C++ makes this initialisation thread-safe.
    static Registry* shared = new Registry;
    return *shared;
}

// The shared validator of a type and text (caller holds the registry lock).
SharedValidator sharedValidator(const QString& type, const QString& validatorText)
{
    // A field without a validator text has both pointers null.
    if (validatorText.isEmpty())
        return {};
    const QString key = type + QLatin1Char('\n') + validatorText;
    QHash<QString, SharedValidator>& validators = registry().validators;
    const auto found = validators.constFind(key);
    if (found != validators.constEnd())
        return found.value();
    SharedValidator shared;
    // This may throw; nothing has been inserted yet, so the cache is left unchanged.
    QValidator* validator = createValidator(type, validatorText);
    // Compiles the pattern now, once, so that readers only ever match.
    QString probe;
    int position = 0;
    validator->validate(probe, position);
    shared.validator = validator;
    // The shortcut is built once per validator and shared with it by every field.
    shared.shortcut = new ValidatorShortcut(validator);
    validators.insert(key, shared);
    return shared;
}

// A field with no "type=" token becomes String. If such a field has a validator text,
// createValidator rejects the empty type.
FieldDefinitionTable::Kind kindOf(const QString& type)
{
    if (type == QLatin1String("float"))
        return FieldDefinitionTable::Kind::Float;
    if (type == QLatin1String("int"))
        return FieldDefinitionTable::Kind::Int;
    return FieldDefinitionTable::Kind::String;
}

// The defaults were parsed in the table's constructor. "defaultValue=0" is non-empty, so an int
// field gets setValue(0).
ValidatedProperty* newField(QObject* parent, const FieldDefinitionTable::Field& definition)
{
    const bool hasDefault = !definition.defaultValue.isEmpty();
    switch (definition.kind) {
    case FieldDefinitionTable::Kind::Float: {
        auto* typed = new ValidatedFloatProperty(parent, nullptr, definition.fixedLength, definition.maxFieldLength,
                                                 definition.canBeNullField, definition.validityLimit,
                                                 definition.fixedDigitsBeforePoint,
                                                 definition.leastDecimalsReceived, definition.sendDecimals);
        if (hasDefault)
            typed->setValue(definition.defaultFloat);
        return typed;
    }
    case FieldDefinitionTable::Kind::Int: {
        auto* typed = new ValidatedIntProperty(parent, nullptr, definition.fixedLength, definition.maxFieldLength,
                                               definition.canBeNullField, definition.validityLimit);
        if (hasDefault)
            typed->setValue(definition.defaultInt);
        return typed;
    }
    case FieldDefinitionTable::Kind::String:
        break;
    }
    // String is handled after the switch, so every path returns a field.
    auto* typed = new ValidatedStringProperty(parent, nullptr, definition.fixedLength, definition.maxFieldLength,
                                              definition.canBeNullField, definition.validityLimit);
    if (hasDefault)
        typed->setValue(definition.defaultValue);
    return typed;
}

// Writes the field object into its property without a variant on the way.
void installField(QObject* object, int propertyIndex, ValidatedProperty* field)
{
    // As WriteProperty expects, slot 0 holds the address of the value to store (here the field
    // pointer), slot 1 the variant (left null), then status and flags.
    int status = -1;
    int flags = 0;
    void* arguments[] = {&field, nullptr, &status, &flags};
    QMetaObject::metacall(object, QMetaObject::WriteProperty, propertyIndex, arguments);
}

} // namespace

QValidator* createValidator(const QString& type, const QString& validatorText)
{
    if (validatorText.isEmpty())
        return nullptr;
    // An English locale keeps "." as the decimal point whatever the system locale is.
    const QLocale english(QLocale::English, QLocale::AnyCountry);
    QValidator* validator = nullptr;
    double bottom = 0.0;
    double top = 0.0;
    if (type == QLatin1String("float")) {
        if (!readBounds(validatorText, &bottom, &top))
            definitionError("QValidator *NmeaMessage::createValidator: classinfo error : " + validatorText,
                            "QValidator *NmeaMessage::createValidator: classinfo error!");
        validator = new QDoubleValidator(bottom, top, 1000);
        // Standard notation rejects exponent forms such as "1e3".
        static_cast<QDoubleValidator*>(validator)->setNotation(QDoubleValidator::StandardNotation);
    } else if (type == QLatin1String("int")) {
        if (!readBounds(validatorText, &bottom, &top))
            definitionError("QValidator *NmeaMessage::createValidator: classinfo error: " + validatorText,
                            "QValidator *NmeaMessage::createValidator: classinfo error!");
        // The bounds are truncated from doubles, so "0;8.9" allows 0 to 8.
        validator = new QIntValidator(static_cast<int>(bottom), static_cast<int>(top));
    } else if (type == QLatin1String("string")) {
        // The pattern is used as written; QRegularExpressionValidator accepts only a whole match,
        // so "[NS]{1,1}" takes "N" but not "NN".
        validator = new QRegularExpressionValidator(QRegularExpression(validatorText));
    } else {
        definitionError("QValidator *NmeaMessage::createValidator: classinfo type error: " + validatorText,
                        "QValidator *NmeaMessage::createValidator: classinfo type error!");
    }
    validator->setLocale(english);
    return validator;
}

FieldDefinitionTable::FieldDefinitionTable(const QMetaObject* meta)
{
    // Index 0 is QObject's objectName. Property i pairs with class info i-1, so the infos must
    // follow the property order.
    for (int i = 1; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = QString::fromLatin1(property.name());
        // With fewer class infos than properties, infoName is empty and the name check below
        // raises.
        const QString infoName =
            i - 1 < meta->classInfoCount() ? QString::fromLatin1(meta->classInfo(i - 1).name()) : QString();
        if (infoName != name)
            definitionError(QLatin1String(FieldErrorPrefix) + "classinfo name and property name don't match: " + name,
                            "void NmeaMessage::initializeProperties(): classinfo name and property name don't match!");

        Field field;
        field.name = property.name();
        field.propertyIndex = i;
        QString type;
        QString validatorText;
        // Later tokens of the same key override earlier ones.
        const QString text = QString::fromLatin1(meta->classInfo(i - 1).value());
        // Tokens are split on single spaces, so no value can contain a space.
        for (const QString& token : text.split(QLatin1Char(' ')))
            readToken(name, token, field, type, validatorText);
        field.kind = kindOf(type);
        const SharedValidator shared = sharedValidator(type, validatorText);
        field.validator = shared.validator;
        field.shortcut = shared.shortcut;
        // These are parsed even from an empty default, giving 0; newField uses them only when the
        // text is non-empty.
        field.defaultFloat = field.defaultValue.toFloat();
        field.defaultInt = field.defaultValue.toInt(nullptr, 10);
        m_fields.push_back(field);
    }
}

const FieldDefinitionTable& FieldDefinitionTable::of(const QMetaObject* meta)
{
    // Tables are never changed or freed, so each thread keeps those it has
    // found and takes the lock only for a class new to it.
    thread_local QHash<const QMetaObject*, const FieldDefinitionTable*> known;
    // A thread-local hit needs no lock.
    const FieldDefinitionTable* table = known.value(meta, nullptr);
    if (table)
        return *table;
    Registry& shared = registry();
    // If the constructor throws, the guard releases the lock as the exception leaves.
    const std::lock_guard<std::mutex> guard(shared.lock);
    table = shared.tables.value(meta, nullptr);
    if (!table) {
        table = new FieldDefinitionTable(meta);
        shared.tables.insert(meta, table);
    }
    // The thread records a table only after it exists, so a failed build is tried again next time.
    known.insert(meta, table);
    return *table;
}

void FieldDefinitionTable::buildFields(QObject* object, std::vector<ValidatedProperty*>* fields) const
{
    if (fields)
        fields->reserve(fields->size() + m_fields.size());
    for (const Field& definition : m_fields) {
        ValidatedProperty* field = newField(object, definition);
        // The validator and shortcut belong to the registry, not to the field.
        field->setSharedValidator(definition.validator, definition.shortcut);
        if (!definition.defaultValue.isEmpty())
            field->setDefault_string_value(definition.defaultValue);
        // The field is installed only once it is fully set up, so the property never holds a
        // half-configured object.
        installField(object, definition.propertyIndex, field);
        // fields receives the objects in property order, after anything it already held.
        if (fields)
            fields->push_back(field);
    }
}
