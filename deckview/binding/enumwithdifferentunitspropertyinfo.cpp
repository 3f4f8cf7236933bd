/*
 * Extends the enumeration with one choice list per unit, read from the definition's unit keys. The
 * base constructor has already built the default choices, so each unit list can be checked against
 * their count. convertEnumList puts the current unit's list in place of the current-unit choices
 * and then lets the base class convert the default list back.
 */
#include "enumwithdifferentunitspropertyinfo.h"

#include "settings/propertydefinition.h"
#include "settings/settingserror.h"


EnumWithDifferentUnitsPropertyInfo::EnumWithDifferentUnitsPropertyInfo(const QString& definition,
                                                                       SerializableClass* source)
    : EnumPropertyInfo(definition, source)
{
    const struct
    {
        const char* key;
        QList<QString>* list;
    } keys[] = {{"enumListMeters=", &m_meters}, {"enumListFeet=", &m_feet}, {"enumListFathoms=", &m_fathoms},
                {"enumListMps=", &m_mps},       {"enumListKn=", &m_kn},     {"enumListMiph=", &m_miph}};
    for (const QString& item : PropertyDefinition::items(definition)) {
        for (const auto& key : keys) {
            // Keys ignore case; an item fills only the first key it contains.
            if (item.contains(QLatin1String(key.key), Qt::CaseInsensitive)) {
                constructList(*key.list, PropertyDefinition::itemValue(item));
                break;
            }
        }
    }
    // Every choice must exist in every unit given, or the list of that unit
    // would be read beyond its end.
    for (const auto& key : keys) {
        // Unit lists left out of the definition stay empty and are allowed.
        if (!key.list->isEmpty() && key.list->size() < choiceCount())
            throw SettingsError(QStringLiteral("wrong enum property info parameters"));
    }
    convertEnumList();
}

void EnumWithDifferentUnitsPropertyInfo::constructList(QList<QString>& list, QString value)
{
    // Underscores become spaces, so "10_ft" is kept as "10 ft".
    list = PropertyDefinition::listItems(value.replace(QLatin1Char('_'), QLatin1Char(' ')));
}

const QList<QString>* EnumWithDifferentUnitsPropertyInfo::listOfUnit(const QString& unit) const
{
    if (unit == QLatin1String("m"))
        return &m_meters;
    if (unit == QLatin1String("ft"))
        return &m_feet;
    if (unit == QLatin1String("fm"))
        return &m_fathoms;
    if (unit == QLatin1String("m/s"))
        return &m_mps;
    if (unit == QLatin1String("kn"))
        return &m_kn;
    if (unit == QLatin1String("mi/h"))
        return &m_miph;
    return nullptr;
}

void EnumWithDifferentUnitsPropertyInfo::convertEnumList()
{
    // The unit text must match exactly, so "kn" finds its list but "Kn" does not.
    const QList<QString>* list = listOfUnit(getCurrentUnit());
    if (list && list->size() >= choiceCount())
        setCurrentUnitList(*list);
    adaptDefaultEnumList();
}
