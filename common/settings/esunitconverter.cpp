/*
 * Converts depth, speed and distance values between three units each, and turns units into and out
 * of their short texts. Each convertValue returns the value unchanged when both units agree;
 * otherwise it switches on the source unit and then on the target unit, and UnitConverter does the
 * arithmetic. An enum value outside the handled cases is only logged and the value is returned as
 * given, whereas an unknown unit text throws SettingsError. The string and formatting entry points
 * are thin layers that parse the texts, convert, and then print with fixed decimals and an
 * optional unit.
 */
#include "esunitconverter.h"

#include "settingserror.h"
#include "unitconverter.h"

#include <QDebug>

namespace {
const char* const kDepthNotHandled = "Error in ESUnitConverter: enum of type enum_ScalesDepth not handled in conversion!";
const char* const kSpeedNotHandled = "Error in ESUnitConverter: enum of type enum_ScalesSpeed not handled in conversion!";
const char* const kDistanceNotHandled =
    "Error in ESUnitConverter: enum of type enum_ScalesDistance not handled in conversion!";

// A unit value outside its enumeration: logged, the value stays as it is.
float unconverted(float value, const char* message)
{
    qDebug() << message;
    return value;
}

// The enum value is used directly as the array index, so each texts table must list its units in
// the enumeration's order; outside 0 to 2 the text is empty.
QString unitText(int unit, const char* const texts[3], const char* message)
{
    if (unit < 0 || unit > 2) {
        qDebug() << message;
        return QString();
    }
    return QString::fromLatin1(texts[unit]);
}

// The comparison is exact and case-sensitive: "ft" matches, but "FT", "feet" or an empty text
// throws. A caller must catch SettingsError or pass known texts.
int unitFromText(const QString& text, const char* const texts[3], const char* message)
{
    for (int unit = 0; unit < 3; ++unit) {
        if (text == QLatin1String(texts[unit]))
            return unit;
    }
    throw SettingsError(QString::fromLatin1(message));
}

// Prints fixed-point with the given number of decimals, so 12.345 with 1 decimal, unit "m" and
// prefix " " gives "12.3 m". The unit is appended only when asked for and non-empty, so an unknown
// target unit yields the bare number.
QString formatted(float value, const QString& unit, int decimals, bool withUnit, const QString& unitPrefix)
{
    QString text = QString::number(value, 'f', decimals);
    if (withUnit && !unit.isEmpty())
        text += unitPrefix + unit;
    return text;
}

const char* const kDepthTexts[3] = {"m", "ft", "fm"};
const char* const kSpeedTexts[3] = {"kn", "m/s", "mi/h"};
const char* const kDistanceTexts[3] = {"NM", "km", "mi"};
} // namespace

// ---- depth -----------------------------------------------------------------

float ESUnitConverter::convertValue(float value, enum_ScalesDepth from, enum_ScalesDepth to)
{
    // Equal units skip UnitConverter, so the value comes back exactly as passed.
    if (from == to)
        return value;
    switch (from) {
    case ScalesDepth_Meters:
        return convertValue_fromMeters(value, to);
    case ScalesDepth_Feet:
        return convertValue_fromFeet(value, to);
    case ScalesDepth_Fathoms:
        return convertValue_fromFathoms(value, to);
    }
    // Only an out-of-range source unit reaches here; an out-of-range target is caught in the
    // helper for its source.
    return unconverted(value, kDepthNotHandled);
}

float ESUnitConverter::convertValue_fromMeters(float value, enum_ScalesDepth to)
{
    switch (to) {
    case ScalesDepth_Meters:
        return value;
    case ScalesDepth_Feet:
        return UnitConverter::mToFt(value);
    case ScalesDepth_Fathoms:
        return UnitConverter::mToFtm(value);
    }
    return unconverted(value, kDepthNotHandled);
}

float ESUnitConverter::convertValue_fromFeet(float value, enum_ScalesDepth to)
{
    switch (to) {
    case ScalesDepth_Meters:
        return UnitConverter::ftToM(value);
    case ScalesDepth_Feet:
        return value;
    case ScalesDepth_Fathoms:
        return UnitConverter::ftToFtm(value);
    }
    return unconverted(value, kDepthNotHandled);
}

float ESUnitConverter::convertValue_fromFathoms(float value, enum_ScalesDepth to)
{
    switch (to) {
    case ScalesDepth_Meters:
        return UnitConverter::ftmToM(value);
    case ScalesDepth_Feet:
        return UnitConverter::ftmToFt(value);
    case ScalesDepth_Fathoms:
        return value;
    }
    return unconverted(value, kDepthNotHandled);
}

// ---- speed -----------------------------------------------------------------

float ESUnitConverter::convertValue(float value, enum_ScalesSpeed from, enum_ScalesSpeed to)
{
    // Same shape as the depth conversion: equal units return at once, and an unknown source is
    // logged below.
    if (from == to)
        return value;
    switch (from) {
    case ScalesSpeed_Knots:
        return convertValue_fromKnots(value, to);
    case ScalesSpeed_MetersPerSecond:
        return convertValue_fromMps(value, to);
    case ScalesSpeed_MilesPerHour:
        return convertValue_fromMiph(value, to);
    }
    return unconverted(value, kSpeedNotHandled);
}

float ESUnitConverter::convertValue_fromKnots(float value, enum_ScalesSpeed to)
{
    switch (to) {
    case ScalesSpeed_Knots:
        return value;
    case ScalesSpeed_MetersPerSecond:
        return UnitConverter::knToMps(value);
    case ScalesSpeed_MilesPerHour:
        return UnitConverter::knToMiph(value);
    }
    return unconverted(value, kSpeedNotHandled);
}

float ESUnitConverter::convertValue_fromMps(float value, enum_ScalesSpeed to)
{
    switch (to) {
    case ScalesSpeed_Knots:
        return UnitConverter::mpsToKn(value);
    case ScalesSpeed_MetersPerSecond:
        return value;
    case ScalesSpeed_MilesPerHour:
        return UnitConverter::mpsToMiph(value);
    }
    return unconverted(value, kSpeedNotHandled);
}

float ESUnitConverter::convertValue_fromMiph(float value, enum_ScalesSpeed to)
{
    switch (to) {
    case ScalesSpeed_Knots:
        return UnitConverter::miphToKn(value);
    case ScalesSpeed_MetersPerSecond:
        return UnitConverter::miphToMps(value);
    case ScalesSpeed_MilesPerHour:
        return value;
    }
    return unconverted(value, kSpeedNotHandled);
}

// ---- distance --------------------------------------------------------------

float ESUnitConverter::convertValue(float value, enum_ScalesDistance from, enum_ScalesDistance to)
{
    // Same shape again for distances; each helper below also logs an unknown target.
    if (from == to)
        return value;
    switch (from) {
    case ScalesDistance_NauticalMiles:
        return convertValue_fromNMs(value, to);
    case ScalesDistance_Kilometres:
        return convertValue_fromKms(value, to);
    case ScalesDistance_Miles:
        return convertValue_fromMiles(value, to);
    }
    return unconverted(value, kDistanceNotHandled);
}

float ESUnitConverter::convertValue_fromNMs(float value, enum_ScalesDistance to)
{
    switch (to) {
    case ScalesDistance_NauticalMiles:
        return value;
    case ScalesDistance_Kilometres:
        return UnitConverter::nmToKm(value);
    case ScalesDistance_Miles:
        return UnitConverter::nmToMi(value);
    }
    return unconverted(value, kDistanceNotHandled);
}

float ESUnitConverter::convertValue_fromKms(float value, enum_ScalesDistance to)
{
    switch (to) {
    case ScalesDistance_NauticalMiles:
        return UnitConverter::kmToNm(value);
    case ScalesDistance_Kilometres:
        return value;
    case ScalesDistance_Miles:
        return UnitConverter::kmToMi(value);
    }
    return unconverted(value, kDistanceNotHandled);
}

float ESUnitConverter::convertValue_fromMiles(float value, enum_ScalesDistance to)
{
    switch (to) {
    case ScalesDistance_NauticalMiles:
        return UnitConverter::miToNm(value);
    case ScalesDistance_Kilometres:
        return UnitConverter::miToKm(value);
    case ScalesDistance_Miles:
        return value;
    }
    return unconverted(value, kDistanceNotHandled);
}

// ---- unit texts ------------------------------------------------------------

QString ESUnitConverter::stringFromEnum(enum_ScalesDepth unit)
{
    return unitText(unit, kDepthTexts, kDepthNotHandled);
}

QString ESUnitConverter::stringFromEnum(enum_ScalesSpeed unit)
{
    return unitText(unit, kSpeedTexts, kSpeedNotHandled);
}

QString ESUnitConverter::stringFromEnum(enum_ScalesDistance unit)
{
    return unitText(unit, kDistanceTexts, kDistanceNotHandled);
}

// Throws SettingsError on any text other than the three in kDepthTexts; a match is cast straight
// to the enum.
enum_ScalesDepth ESUnitConverter::depthEnumFromString(const QString& unit)
{
    return static_cast<enum_ScalesDepth>(
        unitFromText(unit, kDepthTexts, "Invalid unit string passed to ESUnitConverter::depthEnumFromString()!"));
}

enum_ScalesSpeed ESUnitConverter::speedEnumFromString(const QString& unit)
{
    return static_cast<enum_ScalesSpeed>(
        unitFromText(unit, kSpeedTexts, "Invalid unit string passed to ESUnitConverter::speedEnumFromString()!"));
}

enum_ScalesDistance ESUnitConverter::distanceEnumFromString(const QString& unit)
{
    return static_cast<enum_ScalesDistance>(unitFromText(
        unit, kDistanceTexts, "Invalid unit string passed to ESUnitConverter::distanceEnumFromString()!"));
}

// Both unit texts must parse before any conversion: convertDepthValue(10, "m", "ft") returns
// mToFt(10), while a bad text in either place throws and converts nothing.
float ESUnitConverter::convertDepthValue(float value, const QString& from, const QString& to)
{
    return convertValue(value, depthEnumFromString(from), depthEnumFromString(to));
}

float ESUnitConverter::convertSpeedValue(float value, const QString& from, const QString& to)
{
    return convertValue(value, speedEnumFromString(from), speedEnumFromString(to));
}

float ESUnitConverter::convertDistanceValue(float value, const QString& from, const QString& to)
{
    return convertValue(value, distanceEnumFromString(from), distanceEnumFromString(to));
}

// ---- formatting ------------------------------------------------------------

QString ESUnitConverter::getConvertedValueString(float value, enum_ScalesDepth from, enum_ScalesDepth to,
                                                 int decimals, bool withUnit, QString unitPrefix)
{
    // The value is converted first. The unit text is looked up only when withUnit is set, and it
    // names the target unit, not the source.
    return formatted(convertValue(value, from, to), withUnit ? stringFromEnum(to) : QString(), decimals, withUnit,
                     unitPrefix);
}

QString ESUnitConverter::getConvertedValueString(float value, enum_ScalesSpeed from, enum_ScalesSpeed to,
                                                 int decimals, bool withUnit, QString unitPrefix)
{
    return formatted(convertValue(value, from, to), withUnit ? stringFromEnum(to) : QString(), decimals, withUnit,
                     unitPrefix);
}

// Fixes the source unit to metres; decimals, unit flag and prefix pass through unchanged.
QString ESUnitConverter::getConvertedValueString_fromMeters(float value, enum_ScalesDepth to, int decimals,
                                                            bool withUnit, QString unitPrefix)
{
    return getConvertedValueString(value, ScalesDepth_Meters, to, decimals, withUnit, unitPrefix);
}

// Fixes the source unit to knots; the other arguments pass through unchanged.
QString ESUnitConverter::getConvertedValueString_fromKnots(float value, enum_ScalesSpeed to, int decimals,
                                                           bool withUnit, QString unitPrefix)
{
    return getConvertedValueString(value, ScalesSpeed_Knots, to, decimals, withUnit, unitPrefix);
}
