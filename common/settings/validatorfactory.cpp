/*
 * Turns the "validator=" value of a field definition into a Validator. The value is split into
 * items, the first item chooses the kind, and a maker per kind checks the number of items and
 * parses its numbers. Any mismatch raises SettingsError with a fixed reason, while a message item
 * that is missing or empty falls back to a default text. createForField first finds the field's
 * definition among the record's class info entries.
 */
#include "validatorfactory.h"

#include "floatvalidator.h"
#include "intvalidator.h"
#include "ipvalidator.h"
#include "propertydefinition.h"
#include "regexvalidator.h"
#include "settingserror.h"
#include "sfivalidator.h"
#include "uintvalidator.h"

#include <QMetaClassInfo>
#include <QObject>

namespace {
// Defaults for a missing or empty message item; %1 and %2 stand for the bounds.
const QString kRealNumberMessage = QStringLiteral("value must be a real number between %1 and %2!");
const QString kIntegerMessage = QStringLiteral("value must be an integer between %1 and %2!");
const QString kInvalidInputMessage = QStringLiteral("- Invalid input!");
const QString kInvalidValueMessage = QStringLiteral("- Invalid value!");
const QString kSfiTakenMessage = QStringLiteral("- SFI is taken by another device on the network!");

// Every argument error in this file ends here as SettingsError.
[[noreturn]] void refuse(const char* reason)
{
    throw SettingsError(QString::fromLatin1(reason));
}

void requireCount(const QStringList& args, int least, int most, const char* reason)
{
    // Both limits are inclusive: requireCount(args, 2, 3, …) accepts two or three items.
    if (args.size() < least || args.size() > most)
        refuse(reason);
}

// An optional text argument; an empty one counts as not given.
QString textArgument(const QStringList& args, int index, const QString& fallback)
{
    // value() returns an empty string past the end, so an absent item and an empty one both give
    // the fallback; with args {"^a$"}, index 1 yields the default message.
    const QString text = args.value(index);
    return text.isEmpty() ? fallback : text;
}

template <typename T, typename Convert>
T number(const QString& text, Convert convert, const char* reason)
{
    bool ok = false;
    // A text the conversion cannot read leaves ok false and is refused.
    const T value = convert(text, &ok);
    if (!ok)
        refuse(reason);
    return value;
}

float floatNumber(const QString& text, const char* reason)
{
    // Parsed as a double and then narrowed to float.
    return static_cast<float>(number<double>(text, [](const QString& t, bool* ok) { return t.toDouble(ok); }, reason));
}

std::unique_ptr<Validator> makeFloat(const QStringList& args)
{
    // The extra value is read only when all four items are present, so the message slot comes
    // before it.
    requireCount(args, 2, 4, "wrong float validator parameters");
    const float min = floatNumber(args.at(0), "wrong min parameter");
    const float max = floatNumber(args.at(1), "wrong max parameter");
    const float extra =
        args.size() == 4 ? floatNumber(args.at(3), "wrong additional value parameter") : FloatValidator::kNoExtraValue;
    return std::make_unique<FloatValidator>(min, max, textArgument(args, 2, kRealNumberMessage), extra);
}

std::unique_ptr<Validator> makeInt(const QStringList& args)
{
    requireCount(args, 2, 3, "wrong int validator parameters");
    // Base 10, so a prefixed text such as "0x10" is refused; so is a number outside the int range.
    const auto convert = [](const QString& t, bool* ok) { return t.toInt(ok, 10); };
    const int min = number<int>(args.at(0), convert, "wrong min parameter");
    const int max = number<int>(args.at(1), convert, "wrong max parameter");
    return std::make_unique<IntValidator>(min, max, textArgument(args, 2, kIntegerMessage));
}

std::unique_ptr<Validator> makeUint(const QStringList& args)
{
    requireCount(args, 2, 3, "wrong uint validator parameters");
    const auto convert = [](const QString& t, bool* ok) { return t.toUInt(ok, 10); };
    const unsigned int min = number<unsigned int>(args.at(0), convert, "wrong min parameter");
    const unsigned int max = number<unsigned int>(args.at(1), convert, "wrong max parameter");
    return std::make_unique<UintValidator>(min, max, textArgument(args, 2, kIntegerMessage));
}

std::unique_ptr<Validator> makeRegex(const QStringList& args)
{
    requireCount(args, 1, 2, "wrong regex validator parameters");
    // The pattern item is handed over as it stands.
    return std::make_unique<RegexValidator>(args.at(0), textArgument(args, 1, kInvalidInputMessage));
}

std::unique_ptr<Validator> makeIp(const QStringList& args)
{
    requireCount(args, 0, 1, "wrong ip validator parameters");
    return std::make_unique<IpValidator>(textArgument(args, 0, kInvalidValueMessage));
}

std::unique_ptr<Validator> makeSfi(const QStringList& args, const QStringList* sfisOnNetwork)
{
    // Pattern first, then the taken message and the invalid-input message, each optional.
    requireCount(args, 1, 3, "wrong sfi validator parameters");
    return std::make_unique<SfiValidator>(sfisOnNetwork, args.at(0), textArgument(args, 1, kSfiTakenMessage),
                                          textArgument(args, 2, kInvalidInputMessage));
}
} // namespace

std::unique_ptr<Validator> ValidatorFactory::create(const QString& validatorValue, const QStringList* sfisOnNetwork)
{
    QStringList args = PropertyDefinition::listItems(validatorValue);
    const QString kind = args.takeFirst();
    // A kind matches when its name appears anywhere in the first item, in any letter case: "UInt"
    // and "uint32" both take the unsigned branch.
    const auto is = [&kind](const char* name) { return kind.contains(QLatin1String(name), Qt::CaseInsensitive); };
    // "uint" before "int", so that an unsigned kind is never taken for a signed one.
    if (is("float"))
        return makeFloat(args);
    if (is("uint"))
        return makeUint(args);
    if (is("int"))
        return makeInt(args);
    if (is("regex"))
        return makeRegex(args);
    if (is("ip"))
        return makeIp(args);
    if (is("sfi"))
        return makeSfi(args, sfisOnNetwork);
    // An unknown kind gives no validator and raises no error.
    return nullptr;
}

std::unique_ptr<Validator> ValidatorFactory::createForField(const QObject* record, const QString& fieldName,
                                                            const QStringList* sfisOnNetwork)
{
    const QMetaObject* meta = record->metaObject();
    // The class info entry is keyed by the field name; a field without one has no definition.
    const int index = meta->indexOfClassInfo(fieldName.toLatin1().constData());
    if (index < 0)
        return nullptr;
    bool found = false;
    // Only the "validator" key of the definition counts, matched with exact letter case.
    const QString value = PropertyDefinition::value(QString::fromUtf8(meta->classInfo(index).value()),
                                                    QStringLiteral("validator"), Qt::CaseSensitive, &found);
    if (!found)
        return nullptr;
    return create(value, sfisOnNetwork);
}
