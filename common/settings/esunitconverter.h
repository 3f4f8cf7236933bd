#pragma once

#include "unitenumerations.h"

#include <QString>

// Converts depths, speeds and distances between the units of the settings,
// gives the unit texts and formats converted values with their unit.
//
// Unit values often come from received texts, so a value outside its
// enumeration never ends the program: it is logged, a conversion returns the
// value unconverted and a unit text is empty. A unit text that is not one of
// the known texts comes from a fixed definition and raises SettingsError.
class ESUnitConverter
{
public:
    static float convertValue(float value, enum_ScalesDepth from, enum_ScalesDepth to);
    static float convertValue(float value, enum_ScalesSpeed from, enum_ScalesSpeed to);
    static float convertValue(float value, enum_ScalesDistance from, enum_ScalesDistance to);

    static float convertValue_fromMeters(float value, enum_ScalesDepth to);
    static float convertValue_fromFeet(float value, enum_ScalesDepth to);
    static float convertValue_fromFathoms(float value, enum_ScalesDepth to);
    static float convertValue_fromKnots(float value, enum_ScalesSpeed to);
    static float convertValue_fromMps(float value, enum_ScalesSpeed to);
    static float convertValue_fromMiph(float value, enum_ScalesSpeed to);
    static float convertValue_fromNMs(float value, enum_ScalesDistance to);
    static float convertValue_fromKms(float value, enum_ScalesDistance to);
    static float convertValue_fromMiles(float value, enum_ScalesDistance to);

    static QString stringFromEnum(enum_ScalesDepth unit);
    static QString stringFromEnum(enum_ScalesSpeed unit);
    static QString stringFromEnum(enum_ScalesDistance unit);

    static enum_ScalesDepth depthEnumFromString(const QString& unit);
    static enum_ScalesSpeed speedEnumFromString(const QString& unit);
    static enum_ScalesDistance distanceEnumFromString(const QString& unit);

    static float convertDepthValue(float value, const QString& from, const QString& to);
    static float convertSpeedValue(float value, const QString& from, const QString& to);
    static float convertDistanceValue(float value, const QString& from, const QString& to);

    static QString getConvertedValueString(float value, enum_ScalesDepth from, enum_ScalesDepth to, int decimals,
                                           bool withUnit, QString unitPrefix);
    static QString getConvertedValueString(float value, enum_ScalesSpeed from, enum_ScalesSpeed to, int decimals,
                                           bool withUnit, QString unitPrefix);
    static QString getConvertedValueString_fromMeters(float value, enum_ScalesDepth to, int decimals, bool withUnit,
                                                      QString unitPrefix);
    static QString getConvertedValueString_fromKnots(float value, enum_ScalesSpeed to, int decimals, bool withUnit,
                                                     QString unitPrefix);
};
