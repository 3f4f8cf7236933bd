/*
 * Keeps a typed setting as two texts, one in the default unit the source holds and one in the unit
 * shown, and moves values between them by unit conversion and by the number kind of the validator.
 * Operator entries are checked by the validator that follows the shown unit, values given in the
 * held unit by a second validator fixed to that unit. Both paths end in writeValue, which applies
 * the login gate, stores the texts, writes the source and rolls back on failure. Values reported
 * back by the source rebuild both texts and notify only when something changed; presses go to the
 * shared hub.
 */
#include "valuepropertyinfo.h"

#include "settings/floatvalidator.h"
#include "settings/intvalidator.h"
#include "settings/propertydefinition.h"
#include "settings/serializableclass.h"
#include "settings/settingserror.h"
#include "settings/uintvalidator.h"

#include <QDebug>

ValuePropertyInfo::ValuePropertyInfo(const QString& definition, SerializableClass* source)
    : SetupPropertyInfo(definition, source)
{
    // isNumeric takes a flag value, but isIp is set only by the literal substring isIp=true.
    for (const QString& item : PropertyDefinition::items(definition)) {
        if (item.contains(QLatin1String("isNumeric="), Qt::CaseInsensitive))
            m_numeric = readFlag(PropertyDefinition::itemValue(item), "wrong isNumeric parameter");
        else if (item.contains(QLatin1String("isIp=true"), Qt::CaseInsensitive))
            m_ip = true;
    }
    // A setting without validator cannot be built: the constructor throws.
    if (!getValidator()) {
        qDebug() << getName() + QStringLiteral(" validator nulltpr!");
        throw SettingsError(QStringLiteral("wrong value property info parameters"));
    }
    // Built from the same validator text but never given changeUnit, so it keeps the bounds of the
    // held unit.
    m_held_unit_validator = createValidator(validatorText());
    if (source)
        m_value_in_default_unit = formatByKind(source->property(getName().toLatin1().constData()));
}

ValuePropertyInfo::~ValuePropertyInfo() = default;

bool ValuePropertyInfo::isIntegerKind() const
{
    // Int and uint validators both count as integer kinds.
    return dynamic_cast<IntValidator*>(getValidator()) || dynamic_cast<UintValidator*>(getValidator());
}

QString ValuePropertyInfo::formatByKind(const QVariant& value) const
{
    // Non-numeric values are kept as plain strings.
    if (!m_numeric)
        return value.toString();
    if (dynamic_cast<IntValidator*>(getValidator()))
        return QString::number(value.toInt());
    // Floats get the fixed number of decimals from getNumberOfDecimals(0.0).
    if (dynamic_cast<FloatValidator*>(getValidator()))
        return QString::number(value.toDouble(), 'f', getNumberOfDecimals(0.0));
    // Any other numeric validator is formatted as unsigned.
    return QString::number(value.toUInt());
}

// Converted integers stay integers: the decimals are cut off.
QString ValuePropertyInfo::toIntegerIfIntegerKind(const QString& text) const
{
    const int point = text.indexOf(QLatin1Char('.'));
    // point > 0 leaves a text that starts with a point whole. Example: "12.7" becomes "12", not
    // 13.
    if (isIntegerKind() && point > 0)
        return text.left(point);
    return text;
}

bool ValuePropertyInfo::acceptsInDefaultUnit(const QString& text)
{
    if (m_held_unit_validator->validate(text))
        return true;
    // The refusal carries the held-unit validator's message.
    refuseValue(m_held_unit_validator->validationMessage());
    return false;
}

bool ValuePropertyInfo::setValueInCurrentUnit(const QString& value)
{
    // The entry is checked as typed, before it is formatted or converted.
    if (!getValidator()->validate(value)) {
        refuseValue(getValidator()->validationMessage());
        return false;
    }
    const QString inCurrentUnit = formatByKind(value);
    // Example: if conversion gives "152.4", an integer setting stores "152" while the shown text
    // stays as entered.
    const QString inDefaultUnit =
        m_numeric ? toIntegerIfIntegerKind(convertValueToDefaultUnit(inCurrentUnit)) : inCurrentUnit;
    return writeValue(inDefaultUnit, inCurrentUnit);
}

bool ValuePropertyInfo::setValueInDefaultUnit(const QString& value)
{
    if (!acceptsInDefaultUnit(value))
        return false;
    const QString inDefaultUnit = formatByKind(value);
    // The shown text is derived from the held one here, truncated the same way for integer kinds.
    const QString inCurrentUnit =
        m_numeric ? toIntegerIfIntegerKind(convertValueToCurrentUnit(inDefaultUnit)) : inDefaultUnit;
    return writeValue(inDefaultUnit, inCurrentUnit);
}

bool ValuePropertyInfo::writeValue(const QString& inDefaultUnit, const QString& inCurrentUnit)
{
    // A refusal here leaves both texts untouched; writeAllowed has already emitted loginRequired.
    if (!writeAllowed())
        return false;
    const QString oldDefault = m_value_in_default_unit;
    const QString oldCurrent = m_value_in_current_unit;
    // Stored first: the write makes the source report the value back at once.
    setValueTexts(inDefaultUnit, inCurrentUnit);
    // On a failed write the old texts come back, so the setting keeps its earlier value.
    if (!writeSourceProperty(inDefaultUnit)) {
        setValueTexts(oldDefault, oldCurrent);
        refuseValue(QStringLiteral("- Invalid value!"));
        return false;
    }
    // Serialized, then the button text and listeners updated, only after the source accepted the
    // write.
    serializeProperty(inDefaultUnit);
    setMainButtonText();
    emit valueChanged(m_value_in_current_unit);
    emitTextIfConnected();
    return true;
}

void ValuePropertyInfo::setValueTexts(const QString& inDefaultUnit, const QString& inCurrentUnit)
{
    m_value_in_default_unit = inDefaultUnit;
    m_value_in_current_unit = inCurrentUnit;
}

void ValuePropertyInfo::readValueFromSourceProperty(QVariant value)
{
    const QString inDefaultUnit = formatByKind(value);
    const bool valid = getValidityFromSourceProperty();
    // Also reacts when only validity changed, so the text switches to or from "-/-".
    if (inDefaultUnit != m_value_in_default_unit || valid != lastValidity()) {
        m_value_in_default_unit = inDefaultUnit;
        m_value_in_current_unit = convertValueToCurrentUnit(inDefaultUnit);
        if (m_numeric) {
            // Both texts are truncated for integer kinds, so an echo of "12.0" shows as "12".
            m_value_in_default_unit = toIntegerIfIntegerKind(m_value_in_default_unit);
            m_value_in_current_unit = toIntegerIfIntegerKind(m_value_in_current_unit);
        }
        setMainButtonText();
        emit valueChanged(m_value_in_current_unit);
        emitTextIfConnected();
    }
    // Validity is recorded on every call, changed or not.
    setLastValidity(valid);
}

QString ValuePropertyInfo::text() const
{
    // An alternative text overrides both the value and the "-/-" shown for an invalid source.
    if (isUsingAlternativeText())
        return getAlternativeText();
    if (!getValidityFromSourceProperty())
        return QStringLiteral("-/-");
    QString shown = m_value_in_current_unit + QLatin1Char(' ') + getCurrentUnit();
    // Example: a text value "deck_1" is shown as "deck 1".
    if (!m_numeric)
        shown.replace(QLatin1Char('_'), QLatin1Char(' '));
    return shown;
}

void ValuePropertyInfo::updateGUI()
{
    // Only the validator that follows the shown unit is moved to the new unit.
    if (auto* floatValidator = dynamic_cast<FloatValidator*>(getValidator()))
        floatValidator->changeUnit(getDefaultUnit(), getCurrentUnit());
    m_value_in_current_unit = convertValueToCurrentUnit(m_value_in_default_unit);
    emit valueChanged(m_value_in_current_unit);
    emitTextIfConnected();
    setMainButtonText();
}

void ValuePropertyInfo::buttonPressed()
{
    // The press is decided by whichever interface listens on the hub.
    emit getSignalEmitter()->signalButtonOfValuePropertyInfoPressed(this);
}

void ValuePropertyInfo::buttonReleased()
{
    emit getSignalEmitter()->signalButtonOfValuePropertyInfoReleased(this);
}
