#include "valuefromenumpropertyinfo.h"

#include "enumpropertyinfo.h"

#include <QtMath>

ValueFromEnumPropertyInfo::ValueFromEnumPropertyInfo(const QString& definition, SerializableClass* source)
    : ValuePropertyInfo(definition, source)
{
}

void ValueFromEnumPropertyInfo::setEnumPropertyInfo(EnumPropertyInfo* enumInfo)
{
    if (m_enum)
        disconnect(m_enum, &PropertyInfo::valueChanged, this, &ValueFromEnumPropertyInfo::setValueInCurrentUnit);
    m_enum = enumInfo;
    if (m_enum)
        connect(m_enum, &PropertyInfo::valueChanged, this, &ValueFromEnumPropertyInfo::setValueInCurrentUnit);
}

bool ValueFromEnumPropertyInfo::setValueInCurrentUnit(const QString& value)
{
    if (m_enum)
        setCurrentUnit(m_enum->getCurrentUnit());
    if (qAbs(getValueInCurrentUnit().toFloat() - value.toFloat()) <= 0.1f)
        return false;
    // Written as the source reports it back, so that the echo keeps the
    // choice shown (450 ft, not 449 ft from the rounded metres).
    const QString inDefaultUnit = formatByKind(convertValueToDefaultUnit(value));
    // The choice is checked like a typed value, in the unit the setting holds.
    if (!acceptsInDefaultUnit(inDefaultUnit))
        return false;
    return writeValue(inDefaultUnit, value);
}

void ValueFromEnumPropertyInfo::updateGUI()
{
}
