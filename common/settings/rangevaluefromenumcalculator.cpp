#include "rangevaluefromenumcalculator.h"

#include "estransducersetup.h"
#include "propertydefinition.h"
#include "settingserror.h"

#include <QDebug>
#include <QMetaClassInfo>

namespace {
enum ListUnit { Meters = 0, Feet = 1, Fathoms = 2 };

const int kRangeOfMaxRange[] = {6, 10, 12, 22, 23, 24, 25, 26};

// The only depth conversion of the range tables.
float convertDepth(float value, int from, int to)
{
    const float metresPerUnit[] = {1.0f, 0.3048f, 1.8288f};
    if (from == to)
        return value;
    return value * metresPerUnit[from] / metresPerUnit[to];
}
}

RangeValueFromEnumCalculator* RangeValueFromEnumCalculator::instance()
{
    static RangeValueFromEnumCalculator* calculator = new RangeValueFromEnumCalculator;
    return calculator;
}

RangeValueFromEnumCalculator::RangeValueFromEnumCalculator()
    : QObject(nullptr)
{
    const QMetaObject& meta = EsTransducerSetup::staticMetaObject;
    const QString definition = QString::fromUtf8(meta.classInfo(meta.indexOfClassInfo("Range")).value());
    for (const QString& item : PropertyDefinition::items(definition)) {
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
            if (!ok) {
                qDebug() << "Wrong value in range enum list (RangeValueFromEnumCalculator::RangeValueFromEnumCalculator)!";
                throw SettingsError(QStringLiteral("Wrong value in range enum list"));
            }
            list->append(value);
        }
    }
}

int RangeValueFromEnumCalculator::listUnit(int unit)
{
    if (unit == 0)
        return Meters;
    if (unit == 1)
        return Feet;
    return Fathoms;
}

float RangeValueFromEnumCalculator::itemOfList(int index, int unit) const
{
    const QList<float>& list = unit == Meters ? m_meters : unit == Feet ? m_feet : m_fathoms;
    if (list.isEmpty())
        return 0.0f;
    if (index < 0 || index >= list.size()) {
        qDebug().noquote() << "Range index out of range: " + QString::number(index);
        index = qBound(0, index, list.size() - 1);
    }
    return list.at(index);
}

float RangeValueFromEnumCalculator::valueIn(int index, int unit, int targetUnit) const
{
    const int from = listUnit(unit);
    return convertDepth(itemOfList(index, from), from, targetUnit);
}

float RangeValueFromEnumCalculator::getValueInCurrentUnit(int index, int unit) const
{
    return itemOfList(index, listUnit(unit));
}

float RangeValueFromEnumCalculator::getValueInMeters(int index, int unit) const
{
    return valueIn(index, unit, Meters);
}

float RangeValueFromEnumCalculator::getValueInFeet(int index, int unit) const
{
    return valueIn(index, unit, Feet);
}

float RangeValueFromEnumCalculator::getValueInFathoms(int index, int unit) const
{
    return valueIn(index, unit, Fathoms);
}

int RangeValueFromEnumCalculator::getMaxRangeEnum_FromMaxRangeIndex(int max_range_index)
{
    const int count = int(sizeof(kRangeOfMaxRange) / sizeof(kRangeOfMaxRange[0]));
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
    return 3;
}

float RangeValueFromEnumCalculator::getMaxRangeValueInMeters(int max_range_index, int unit) const
{
    return getValueInMeters(getMaxRangeEnum_FromMaxRangeIndex(max_range_index), unit);
}
