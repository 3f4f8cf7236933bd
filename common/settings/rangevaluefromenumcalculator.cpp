/*
 * Builds, once, three float lists from the enumList items of EsTransducerSetup's Range class info,
 * and answers range lookups from them. Every lookup first picks the list of the given depth unit
 * and clamps the index into it; only then does it convert to the wanted unit. The MaxRange
 * functions map between MaxRange indices and Range indices through a fixed eight-entry table
 * before doing the same lookup.
 */
#include "rangevaluefromenumcalculator.h"

#include "estransducersetup.h"
#include "esunitconverter.h"
#include "propertydefinition.h"
#include "settingserror.h"

#include <QDebug>
#include <QMetaClassInfo>

namespace {
const int kRangeOfMaxRange[] = {6, 10, 12, 22, 23, 24, 25, 26};

}

RangeValueFromEnumCalculator* RangeValueFromEnumCalculator::instance()
{
    // Made on the first call and never deleted. If the constructor throws SettingsError, the
    // static is left uninitialised and the next call tries again.
    static RangeValueFromEnumCalculator* calculator = new RangeValueFromEnumCalculator;
    return calculator;
}

RangeValueFromEnumCalculator::RangeValueFromEnumCalculator()
    : QObject(nullptr)
{
    const QMetaObject& meta = EsTransducerSetup::staticMetaObject;
    const QString definition = QString::fromUtf8(meta.classInfo(meta.indexOfClassInfo("Range")).value());
    for (const QString& item : PropertyDefinition::items(definition)) {
        // The key is the text before the first =. A key containing enumList and Meters, Feet or
        // Fathoms fills that list; every other item is skipped.
        const QString key = item.section(QLatin1Char('='), 0, 0);
        if (!key.contains(QLatin1String("enumList")))
            continue;
        QList<float>* list = nullptr;
        if (key.contains(QLatin1String("Meters")))
            list = &m_meters;
        else if (key.contains(QLatin1String("Feet")))
            list = &m_feet;
        else if (key.contains(QLatin1String("Fathoms")))
            list = &m_fathoms;
        if (!list)
            continue;
        for (const QString& text : PropertyDefinition::listItems(PropertyDefinition::itemValue(item))) {
            bool ok = false;
            const float value = text.toFloat(&ok);
            // A single item that is not a number aborts the whole build, so the instance is never
            // made with a half-filled list.
            if (!ok) {
                qDebug() << "Wrong value in range enum list (RangeValueFromEnumCalculator::RangeValueFromEnumCalculator)!";
                throw SettingsError(QStringLiteral("Wrong value in range enum list"));
            }
            list->append(value);
        }
    }
}

enum_ScalesDepth RangeValueFromEnumCalculator::listUnit(enum_ScalesDepth unit)
{
    if (unit == ScalesDepth_Meters || unit == ScalesDepth_Feet)
        return unit;
    return ScalesDepth_Fathoms;
}

float RangeValueFromEnumCalculator::itemOfList(int index, enum_ScalesDepth listUnit) const
{
    const QList<float>& list = listUnit == ScalesDepth_Meters ? m_meters
                               : listUnit == ScalesDepth_Feet ? m_feet
                                                              : m_fathoms;
    // An empty list, as when the definition had no list for the unit, gives 0 before any index is
    // used.
    if (list.isEmpty())
        return 0.0f;
    if (index < 0 || index >= list.size()) {
        qDebug().noquote() << "Range index out of range: " + QString::number(index);
        // With a list of n items, index n+3 becomes n-1 and index -2 becomes 0, each after a log
        // line.
        index = qBound(0, index, list.size() - 1);
    }
    return list.at(index);
}

float RangeValueFromEnumCalculator::valueIn(int index, enum_ScalesDepth unit, enum_ScalesDepth target) const
{
    // Converted from the list actually read, so that an unknown unit value
    // never reaches the converter.
    const enum_ScalesDepth from = listUnit(unit);
    return ESUnitConverter::convertValue(itemOfList(index, from), from, target);
}

float RangeValueFromEnumCalculator::getValueInCurrentUnit(int index, enum_ScalesDepth unit) const
{
    return itemOfList(index, listUnit(unit));
}

float RangeValueFromEnumCalculator::getValueInMeters(int index, enum_ScalesDepth unit) const
{
    return valueIn(index, unit, ScalesDepth_Meters);
}

float RangeValueFromEnumCalculator::getValueInFeet(int index, enum_ScalesDepth unit) const
{
    return valueIn(index, unit, ScalesDepth_Feet);
}

float RangeValueFromEnumCalculator::getValueInFathoms(int index, enum_ScalesDepth unit) const
{
    return valueIn(index, unit, ScalesDepth_Fathoms);
}

int RangeValueFromEnumCalculator::getMaxRangeEnum_FromMaxRangeIndex(int max_range_index)
{
    const int count = int(sizeof(kRangeOfMaxRange) / sizeof(kRangeOfMaxRange[0]));
    // Any index outside 0-7 gets the same Range index as MaxRange index 3.
    if (max_range_index < 0 || max_range_index >= count)
        return 22;
    return kRangeOfMaxRange[max_range_index];
}

int RangeValueFromEnumCalculator::getMaxRangeIndex_FromMaxRangeEnum(int range_index)
{
    const int count = int(sizeof(kRangeOfMaxRange) / sizeof(kRangeOfMaxRange[0]));
    for (int i = 0; i < count; ++i) {
        if (kRangeOfMaxRange[i] == range_index)
            return i;
    }
    // An unknown Range index gives 3, which maps back to 22, so both directions agree on the
    // fallback. For example, 12 gives 2.
    return 3;
}

float RangeValueFromEnumCalculator::getMaxRangeValueInMeters(int max_range_index, enum_ScalesDepth unit) const
{
    // For example, MaxRange index 1 becomes Range index 10, the eleventh item of the unit's list,
    // converted to metres.
    return getValueInMeters(getMaxRangeEnum_FromMaxRangeIndex(max_range_index), unit);
}
