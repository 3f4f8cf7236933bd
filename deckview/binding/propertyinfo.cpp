/*
 * Turns a property definition text into the display-side state of one settings property: its name,
 * display name, units, validator, measurement kind and flags. The constructor parses the items
 * first, because connectUnitScale reads the measurement and changeable fields that parsing sets.
 * It then links the source property's notify signal to the readFromProperty overload for the
 * property's type. Each overload wraps its value in a QVariant and passes it to the subclass's
 * readValueFromSourceProperty. Two statics give program-wide defaults for decimals and rounding,
 * and each info can override them.
 */
#include "propertyinfo.h"

#include "settings/esdataclass.h"
#include "settings/esoptionssetup.h"
#include "settings/essetup.h"
#include "settings/esunitconverter.h"
#include "settings/listofsfisonnetwork.h"
#include "settings/propertydefinition.h"
#include "settings/serializableclass.h"
#include "settings/settingserror.h"
#include "settings/validator.h"
#include "settings/validatorfactory.h"

#include <QDebug>
#include <QMetaMethod>
#include <QMetaProperty>

// These statics apply to every info. The per-info rounding flag can only add rounding to this one,
// and a per-info decimal count of -1 defers to the system count.
bool PropertyInfo::system_round_to_3_digits = true;
int PropertyInfo::system_number_of_decimals = 1;

namespace {
ESOptionsSetup* optionsSetup()
{
    return ESDataClass::instance()->getESSetup()->getSetupSetup()->getOptionsSetup();
}

bool containsKey(const QString& item, const char* key)
{
    return item.contains(QLatin1String(key), Qt::CaseInsensitive);
}
} // namespace

PropertyInfo::PropertyInfo(const QString& definition, SerializableClass* source)
    : QObject(nullptr)
    , m_source(source)
{
    // The order here matters: the name and the unit settings must be read before the checks and
    // connections below use them.
    readDefinition(definition);
    if (m_name.isEmpty())
        throw SettingsError(QStringLiteral("wrong property info parameters"));
    if (m_name_to_display.isEmpty())
        m_name_to_display = m_name;
    connectUnitScale();
    connectToSourceProperty();
}

PropertyInfo::~PropertyInfo() = default;

void PropertyInfo::readDefinition(const QString& definition)
{
    for (const QString& item : PropertyDefinition::items(definition))
        readItem(item);
}

// Keys are found by containment, in a fixed order; the first that fits takes
// the item.
void PropertyInfo::readItem(const QString& item)
{
    // Items without '=' are ignored. An item with several '=' signs still passes this check.
    if (item.split(QLatin1Char('=')).size() < 2)
        return;
    const QString value = PropertyDefinition::itemValue(item);
    // A key counts as found anywhere in the item, in any letter case, so a value that happens to
    // contain an earlier key's text is taken by that earlier key.
    if (containsKey(item, "name=")) {
        m_name = value;
    } else if (containsKey(item, "nameToDisplay=")) {
        // Underscores become blanks, so "Water_depth" is shown as "Water depth".
        m_name_to_display = QString(value).replace(QLatin1Char('_'), QLatin1Char(' '));
    } else if (containsKey(item, "longPress=")) {
        m_long_press_options = value;
    } else if (containsKey(item, "unit=")) {
        m_default_unit = value;
        m_current_unit = value;
    } else if (containsKey(item, "validator=")) {
        constructValidator(value);
    } else if (containsKey(item, "measurement=")) {
        m_measurement = value;
    } else if (containsKey(item, "changeable=")) {
        m_changeable = value;
    } else if (containsKey(item, "alternativeText=")) {
        m_alternative_text = value;
    } else if (containsKey(item, "autoMode=true")) {
        m_auto_mode = true;
        connectAutoFunctions();
    } else if (containsKey(item, "numberOfDecimals=")) {
        // A non-numeric value gives 0 decimals, because toInt returns 0 when it fails.
        m_number_of_decimals = value.toInt();
    }
}

void PropertyInfo::constructValidator(const QString& value)
{
    m_validator_text = value;
    m_validator = createValidator(value);
}

std::unique_ptr<Validator> PropertyInfo::createValidator(const QString& value)
{
    // The validator kind is the text before the first ';'.
    const QString kind = value.section(QLatin1Char(';'), 0, 0);
    // Only an SFI validator needs the network's list (built on first use).
    const QStringList* sfis = nullptr;
    if (kind.contains(QLatin1String("sfi"), Qt::CaseInsensitive))
        sfis = ListOfSfisOnNetwork::instance()->getAddressOfListOfAllSfisOnNetwork();
    return ValidatorFactory::create(value, sfis);
}

bool PropertyInfo::readFlag(const QString& value, const char* error)
{
    // "true" is tested first, so a value that contains both words reads as true.
    if (value.contains(QLatin1String("true"), Qt::CaseInsensitive))
        return true;
    if (value.contains(QLatin1String("false"), Qt::CaseInsensitive))
        return false;
    throw SettingsError(QString::fromLatin1(error));
}

void PropertyInfo::connectUnitScale()
{
    // Unlike readFlag, this test needs the exact, case-sensitive text "true".
    if (m_changeable != QLatin1String("true"))
        return;
    if (m_measurement == QLatin1String("speed"))
        connect(optionsSetup(), &ESOptionsSetup::ScalesSpeedChanged, this, &PropertyInfo::changeSpeedUnit);
    else if (m_measurement == QLatin1String("depth"))
        connect(optionsSetup(), &ESOptionsSetup::ScalesDepthChanged, this, &PropertyInfo::changeDepthUnit);
}

void PropertyInfo::connectAutoFunctions()
{
    connect(optionsSetup(), &ESOptionsSetup::AutoFunctionsChanged, this, &PropertyInfo::autoModeChanged);
}

void PropertyInfo::connectToSourceProperty()
{
    if (!m_source)
        return;
    const QMetaObject* sourceMeta = m_source->metaObject();
    // If the source has no property of this name, the property has no notify signal, or no
    // readFromProperty overload takes its type, the info stays unconnected without an error.
    // Overloads exist for int, uint, QString and double, so a bool property, for example, finds no
    // "readFromProperty(bool)" slot.
    const int index = sourceMeta->indexOfProperty(m_name.toLatin1().constData());
    if (index < 0)
        return;
    const QMetaProperty property = sourceMeta->property(index);
    if (!property.hasNotifySignal())
        return;
    const QByteArray slot =
        QMetaObject::normalizedSignature((QByteArray("readFromProperty(") + property.typeName() + ')').constData());
    const int slotIndex = metaObject()->indexOfSlot(slot.constData());
    if (slotIndex < 0)
        return;
    connect(m_source, property.notifySignal(), this, metaObject()->method(slotIndex));
}

QString PropertyInfo::serializeProperty(const QVariant& value) const
{
    return m_source->serializeSingleProperty(m_name, value);
}

bool PropertyInfo::writeSourceProperty(const QVariant& value) const
{
    if (!m_source)
        return false;
    return m_source->writeFieldFromText(m_name, SerializableClass::valueText(value, false));
}

QString PropertyInfo::getNameToDisplay() const
{
    // The blank is added even when the addition is empty, so "Depth" is shown as "Depth ".
    QString text = m_name_to_display + QLatin1Char(' ') + m_name_addition;
    if (m_auto_functions_on)
        text += QLatin1Char(' ') + m_auto_mark;
    return text;
}

QString PropertyInfo::getNameToDisplay_withoutAutoFunc() const
{
    return m_name_to_display + QLatin1Char(' ') + m_name_addition;
}

bool PropertyInfo::getValidityFromSourceProperty() const
{
    return m_source && m_source->propertyIsValid(m_name);
}

bool PropertyInfo::getIntegrityFromSourceProperty() const
{
    // Integrity is asked of the source only when the property is valid; an invalid property always
    // reports false.
    return getValidityFromSourceProperty() && m_source->propertyIntegrityIsOk(m_name);
}

int PropertyInfo::getNumberOfDecimals(const double& value) const
{
    // Values of 100 or more get no decimals when either rounding flag is set, so 123.4 shows as
    // "123". Below 100, a per-info count of -1 uses the system count, so 12.34 shows as "12.3"
    // with the default of 1.
    if ((m_round_to_3_digits || system_round_to_3_digits) && value >= 100.0)
        return 0;
    return m_number_of_decimals == -1 ? system_number_of_decimals : m_number_of_decimals;
}

void PropertyInfo::setNameAddition(const QString& addition)
{
    m_name_addition = addition;
    emit displayedNameChanged(getNameToDisplay());
}

void PropertyInfo::setAlternativeText(const QString& text)
{
    m_alternative_text = text;
    updateGUI();
}

void PropertyInfo::setUseAlternativeText(bool use)
{
    m_use_alternative_text = use;
    updateGUI();
}

void PropertyInfo::setIntegrityOk(bool ok)
{
    // This setter emits only on a change, while setIsValueOk emits on every call.
    if (ok == m_integrity_ok)
        return;
    m_integrity_ok = ok;
    emit integrityChanged(ok);
}

void PropertyInfo::setIsValueOk(bool ok)
{
    m_value_ok = ok;
    emit valueOkChanged(ok);
}

void PropertyInfo::setSystemNumberOfDecimals(int decimals)
{
    // Any count outside 0 to 2 falls back to 1, so 3 and -1 both give 1.
    system_number_of_decimals = (decimals < 0 || decimals > 2) ? 1 : decimals;
}

QString PropertyInfo::convertValue(const QString& value, const QString& from, const QString& to) const
{
    // Only the exact "false" stops conversion; any other changeable text still converts depth and
    // speed values. Text that does not parse as a number comes back unchanged. The decimals are
    // chosen from the converted value, so a result of 100 or more may lose its decimals.
    if (m_changeable == QLatin1String("false") || from == to)
        return value;
    const bool speed = m_measurement == QLatin1String("speed");
    if (!speed && m_measurement != QLatin1String("depth"))
        return value;
    bool ok = false;
    const float number = value.toFloat(&ok);
    if (!ok)
        return value;
    const float converted = speed ? ESUnitConverter::convertSpeedValue(number, from, to)
                                  : ESUnitConverter::convertDepthValue(number, from, to);
    return QString::number(converted, 'f', getNumberOfDecimals(converted));
}

QString PropertyInfo::convertValueToCurrentUnit(const QString& value) const
{
    return convertValue(value, m_default_unit, m_current_unit);
}

QString PropertyInfo::convertValueToDefaultUnit(const QString& value) const
{
    return convertValue(value, m_current_unit, m_default_unit);
}

// The separate typed overloads let connectToSourceProperty find a slot by the notify signal's type
// name.
void PropertyInfo::readFromProperty(int value)
{
    readValueFromSourceProperty(QVariant(value));
}

void PropertyInfo::readFromProperty(uint value)
{
    readValueFromSourceProperty(QVariant(value));
}

void PropertyInfo::readFromProperty(QString value)
{
    readValueFromSourceProperty(QVariant(value));
}

void PropertyInfo::readFromProperty(double value)
{
    readValueFromSourceProperty(QVariant(value));
}

// The unit texts are the choices of the unit settings ("kn;m/s;mi/h",
// "m;ft;fm"); an index outside them names no unit and changes nothing.
void PropertyInfo::changeSpeedUnit(int index)
{
    followUnit(ESUnitConverter::stringFromEnum(static_cast<enum_ScalesSpeed>(index)));
}

void PropertyInfo::changeDepthUnit(int index)
{
    followUnit(ESUnitConverter::stringFromEnum(static_cast<enum_ScalesDepth>(index)));
}

// This works the same way as the speed and depth handlers, but for the distance scale.
void PropertyInfo::changeDistanceUnit(int index)
{
    followUnit(ESUnitConverter::stringFromEnum(static_cast<enum_ScalesDistance>(index)));
}

void PropertyInfo::followUnit(const QString& unit)
{
    // An empty text, which is what an unknown index gives, leaves the unit unchanged and does not
    // refresh.
    if (unit.isEmpty() || unit == m_current_unit)
        return;
    m_current_unit = unit;
    updateGUI();
}

void PropertyInfo::autoModeChanged(int index)
{
    // Index 0 of the auto-functions setting means the functions are on. The name is re-emitted so
    // that "(A)" appears or disappears.
    m_auto_functions_on = index == 0;
    emit displayedNameChanged(getNameToDisplay());
}

bool PropertyInfo::isSignalConnectedTo(void (PropertyInfo::*signal)(QString)) const
{
    return isSignalConnected(QMetaMethod::fromSignal(signal));
}

bool PropertyInfo::isValueOkSignalConnected() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&PropertyInfo::valueOkChanged));
}

void PropertyInfo::emitTextIfConnected()
{
    // text() is computed only when something is connected to textChanged.
    if (isSignalConnectedTo(&PropertyInfo::textChanged))
        emit textChanged(text());
}
