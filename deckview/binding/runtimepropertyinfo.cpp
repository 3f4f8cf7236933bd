/*
 * Keeps a measured value in two forms: the string as received in the default unit, and its
 * conversion to the unit currently chosen. Values arrive through readValueFromSourceProperty. It
 * formats numbers and tracks validity, emits only when the text or the validity changed, and
 * rechecks the validator and integrity on every call. The setters write both forms, pass the
 * default-unit string to serializeProperty and emit at once. text() builds the shown string from
 * the current-unit value, with special forms for position and heading.
 */
#include "runtimepropertyinfo.h"

#include "settings/propertydefinition.h"
#include "settings/validator.h"

#include <QtMath>

RuntimePropertyInfo::RuntimePropertyInfo(const QString& definition, SerializableClass* source)
    : PropertyInfo(definition, source)
{
    // Integrity starts false; the value counts as correct from the start only when there is no
    // validator to check it.
    storeIntegrityOk(false);
    storeValueOk(getValidator() == nullptr);
    // Items without '=' are skipped, and keys match as case-insensitive substrings. Only the exact
    // text "unitInTitle=true" sets the flag; any other value leaves it false.
    for (const QString& item : PropertyDefinition::items(definition)) {
        if (!item.contains(QLatin1Char('=')))
            continue;
        const QString value = PropertyDefinition::itemValue(item);
        if (item.contains(QLatin1String("colorClass="), Qt::CaseInsensitive))
            m_color_class = value;
        else if (item.contains(QLatin1String("speedClass="), Qt::CaseInsensitive))
            m_speed_class = value;
        else if (item.contains(QLatin1String("unitInTitle=true"), Qt::CaseInsensitive))
            m_unit_in_title = true;
    }
}

QString RuntimePropertyInfo::getNameToDisplay(bool withUnit) const
{
    QString name = getNameToDisplay();
    // With a unit of "m", "Depth" becomes "Depth m".
    if (withUnit && m_unit_in_title)
        name += QLatin1Char(' ') + getCurrentUnit();
    return name;
}

void RuntimePropertyInfo::readValueFromSourceProperty(QVariant value)
{
    bool isNumber = false;
    // Numeric text is re-formatted to the decimals given for 0.0; with 1 decimal, "12.345" becomes
    // "12.3". Non-numeric text is kept as it is.
    const double number = value.toString().toDouble(&isNumber);
    const QString received = isNumber ? QString::number(number, 'f', getNumberOfDecimals(0.0)) : value.toString();
    // The old validity is read before it is updated, so a change of validity alone, with the same
    // text, still emits.
    const bool wasValid = lastValidity();
    setLastValidity(getValidityFromSourceProperty());
    if (received != m_value_in_default_unit || wasValid != lastValidity()) {
        m_value_in_default_unit = received;
        m_value_in_current_unit = convertValueToCurrentUnit(received);
        emit valueChanged(m_value_in_current_unit);
        emitTextIfConnected();
    }
    // The validator checks the default-unit string; valueOkChanged is emitted only on a change and
    // only while connected.
    if (Validator* validator = getValidator()) {
        const bool ok = validator->validate(m_value_in_default_unit);
        if (ok != isValueOk()) {
            storeValueOk(ok);
            if (isValueOkSignalConnected())
                emit valueOkChanged(ok);
        }
    }
    setIntegrityOk(getIntegrityFromSourceProperty());
}

QString RuntimePropertyInfo::text() const
{
    // Checked in order: alternative text, then invalid source ("-/-"), then position, then the
    // value with its unit.
    if (isUsingAlternativeText())
        return getAlternativeText();
    if (!getValidityFromSourceProperty())
        return QStringLiteral("-/-");
    if (getName().contains(QLatin1String("Position")))
        return positionText();
    QString shown = m_value_in_current_unit;
    if (!m_unit_in_title)
        shown += QLatin1Char(' ') + getCurrentUnit();
    // Padded with zeros on the left to 5 characters, e.g. "7.5" with the unit in the title becomes
    // "007.5".
    if (getName().contains(QLatin1String("Heading")))
        shown = shown.simplified().rightJustified(5, QLatin1Char('0'));
    return shown;
}

// Degrees times 100 plus minutes in one number, shown as degrees and minutes.
QString RuntimePropertyInfo::positionText() const
{
    bool ok = false;
    // The sign is dropped: -5430.5 gives 54 degrees and 30.5 minutes, "54°30.5'". Above 99
    // degrees, 12345.6 gives "123°46'", with no minute decimals.
    const float value = qAbs(m_value_in_default_unit.toFloat(&ok));
    if (!ok)
        return QStringLiteral("-/-");
    const int degrees = static_cast<int>(value / 100.0f);
    const float minutes = value - static_cast<float>(degrees) * 100.0f;
    return QString::number(degrees) + QChar(0x00B0) + QString::number(minutes, 'f', degrees <= 99 ? 1 : 0)
           + QLatin1Char('\'');
}

// Both setters keep the two forms in step before sending.
void RuntimePropertyInfo::setValueInCurrentUnit(const QString& value)
{
    m_value_in_current_unit = value;
    m_value_in_default_unit = convertValueToDefaultUnit(value);
    sendValue();
}

void RuntimePropertyInfo::setValueInDefaultUnit(const QString& value)
{
    m_value_in_default_unit = value;
    m_value_in_current_unit = convertValueToCurrentUnit(value);
    sendValue();
}

void RuntimePropertyInfo::sendValue()
{
    serializeProperty(m_value_in_default_unit);
    emit valueChanged(m_value_in_current_unit);
    emitTextIfConnected();
}

void RuntimePropertyInfo::updateGUI()
{
    // Recomputes the shown form from the stored default-unit value, e.g. after a unit change,
    // without sending anything.
    m_value_in_current_unit = convertValueToCurrentUnit(m_value_in_default_unit);
    emit valueChanged(m_value_in_current_unit);
    emitTextIfConnected();
}
