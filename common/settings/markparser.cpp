/*
 * Turns one transducer setting from a mark into a readable label. Range indexes are looked up in
 * item lists for meters, feet or fathoms, read once from the transducer setup's Range class info.
 * Gain is shown one above its index, the percentages pass through, and part numbers go to the
 * transducer setup. Every failure is thrown as a C string for the caller to catch.
 */
#include "markparser.h"

#include "settings/estransducersetup.h"
#include "settings/propertydefinition.h"

#include <QMetaClassInfo>

namespace
{
QStringList rangeItems(const char* key)
{
    // Reads the Range class info as a definition text and takes the item list stored under the
    // given key.
    const QMetaObject& meta = EsTransducerSetup::staticMetaObject;
    const QString definition = QString::fromUtf8(meta.classInfo(meta.indexOfClassInfo("Range")).value());
    return PropertyDefinition::listItems(PropertyDefinition::value(definition, QString::fromLatin1(key)));
}

// Mark values arrive from the other program as text: only plain decimal numbers are read.
bool readIndex(const QString& text, int& index)
{
    bool ok = false;
    // Fails for text that is not a number or lies outside the int range.
    index = text.toInt(&ok);
    return ok;
}
} // namespace

MarkParser::MarkParser(DepthUnitSource depthUnit)
    : m_range_meters(rangeItems("enumListMeters"))
    , m_range_feet(rangeItems("enumListFeet"))
    , m_range_fathoms(rangeItems("enumListFathoms"))
    , m_depth_unit(std::move(depthUnit))
{
}

QString MarkParser::parseProperty(const QString& property, const QString& value, const QString& auto_suffix) const
{
    // Only range, gain and the two percentages carry the auto suffix. For example, TvgPercentage
    // "40" with " auto" gives "TVG=40% auto".
    if (property == QLatin1String("Range"))
        return QStringLiteral("Range=") + parseRangeValue(value) + auto_suffix;
    if (property == QLatin1String("CombinedGain"))
        return QStringLiteral("Gain=") + parseGainValue(value) + auto_suffix;
    if (property == QLatin1String("TvgPercentage"))
        return QStringLiteral("TVG=") + value + QLatin1Char('%') + auto_suffix;
    if (property == QLatin1String("PowerPercentage"))
        return QStringLiteral("Power=") + value + QLatin1Char('%') + auto_suffix;
    if (property == QLatin1String("PartNumber"))
        return QStringLiteral("Transducer=") + parsePartNumber(value);
    // Any other property name ends the labelling with this text.
    throw "Wrong property name passed to MarkParser::parseProperty()!";
}

QString MarkParser::parseRangeValue(const QString& value) const
{
    // The unit is read at each call: 0 is meters, 1 feet and 2 fathoms, and 0 is used when no
    // source is set.
    const int unit = m_depth_unit ? m_depth_unit() : 0;
    const QStringList* items = nullptr;
    QString unitText;
    switch (unit) {
    case 0:
        items = &m_range_meters;
        unitText = QStringLiteral("m");
        break;
    case 1:
        items = &m_range_feet;
        unitText = QStringLiteral("ft");
        break;
    case 2:
        items = &m_range_fathoms;
        unitText = QStringLiteral("fm");
        break;
    default:
        throw "Depth unit not handled in MarkParser::parseRangeValue()!";
    }
    // An index outside the list would read past it.
    int index = 0;
    // Index 3 in meters gives the fourth item followed by "m". A negative index, an index equal to
    // the list size, or non-numeric text throws.
    if (!readIndex(value, index) || index < 0 || index >= items->size())
        throw "Wrong range index passed to MarkParser::parseRangeValue()!";
    return items->at(index) + unitText;
}

QString MarkParser::parseGainValue(const QString& value) const
{
    int index = 0;
    if (!readIndex(value, index))
        throw "Wrong format of gain passed to MarkParser::parseGainValue()!";
    // Widening keeps the +1 from overflowing at the largest int, and index 0 shows as gain 1.
    return QString::number(qint64(index) + 1);
}

QString MarkParser::parsePartNumber(const QString& value) const
{
    int index = 0;
    if (!readIndex(value, index))
        throw "Wrong format of part number passed to MarkParser::parsePartNumber()!";
    // Any integer is passed on unchecked; the transducer setup decides what an index gives.
    return EsTransducerSetup::getTransducerType_fromIndex(index);
}
