/*
 * Tests for the unit conversions and unit texts of ESUnitConverter and for the fixed-point and
 * angle helpers of UnitConverter. Conversions are driven by unit texts through convertByText, and
 * results are checked against five-digit figures with closeTo. An unknown unit text raises
 * SettingsError with a message naming the parsing function. An out-of-range unit enum only logs a
 * debug line and returns the value unchanged, or an empty text. The formatting tests build their
 * texts while the rows are added and compare them in the test function.
 */
#include "settings/esunitconverter.h"
#include "settings/settingserror.h"
#include "settings/unitconverter.h"
#include "testregistry.h"

#include <QTest>

#include <limits>

namespace {
// The figures below are written to five significant digits.
bool closeTo(float actual, double expected)
{
    // The tolerance is relative, 5e-5 of the expected value, and never tighter than 5e-5 absolute.
    // For 328.08 this allows about 0.0164. For 0.53996 the floor of 1 keeps the allowance at 5e-5.
    return qAbs(actual - expected) <= 5e-5 * qMax(1.0, qAbs(expected));
}

// The quantity text selects the converter. Any text other than "depth" or "speed" falls through to
// distance.
float convertByText(const QString& quantity, float value, const QString& from, const QString& to)
{
    if (quantity == "depth")
        return ESUnitConverter::convertDepthValue(value, from, to);
    if (quantity == "speed")
        return ESUnitConverter::convertSpeedValue(value, from, to);
    return ESUnitConverter::convertDistanceValue(value, from, to);
}
} // namespace

class UnitConverterTest : public QObject
{
    Q_OBJECT
private slots:
    void conversions_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<double>("expected");
        QTest::newRow("10 kn in m/s") << "speed" << 10.0f << "kn" << "m/s" << 5.1444;
        QTest::newRow("10 m/s in kn") << "speed" << 10.0f << "m/s" << "kn" << 19.438;
        QTest::newRow("10 kn in mi/h") << "speed" << 10.0f << "kn" << "mi/h" << 11.508;
        QTest::newRow("10 mi/h in m/s") << "speed" << 10.0f << "mi/h" << "m/s" << 4.4704;
        QTest::newRow("10 mi/h in kn") << "speed" << 10.0f << "mi/h" << "kn" << 8.6898;
        QTest::newRow("10 m/s in mi/h") << "speed" << 10.0f << "m/s" << "mi/h" << 22.369;
        QTest::newRow("100 m in ft") << "depth" << 100.0f << "m" << "ft" << 328.08;
        QTest::newRow("100 m in fm") << "depth" << 100.0f << "m" << "fm" << 54.681;
        QTest::newRow("100 ft in m") << "depth" << 100.0f << "ft" << "m" << 30.48;
        // The rows "60 ft in fm" and "10 fm in ft" give exact figures: 6 feet per fathom in both
        // directions.
        QTest::newRow("60 ft in fm") << "depth" << 60.0f << "ft" << "fm" << 10.0;
        QTest::newRow("10 fm in ft") << "depth" << 10.0f << "fm" << "ft" << 60.0;
        QTest::newRow("10 fm in m") << "depth" << 10.0f << "fm" << "m" << 18.288;
        QTest::newRow("1 NM in km") << "distance" << 1.0f << "NM" << "km" << 1.852;
        QTest::newRow("1 NM in mi") << "distance" << 1.0f << "NM" << "mi" << 1.15078;
        QTest::newRow("1 mi in NM") << "distance" << 1.0f << "mi" << "NM" << 0.86897;
        QTest::newRow("1 mi in km") << "distance" << 1.0f << "mi" << "km" << 1.609344;
        QTest::newRow("1 km in mi") << "distance" << 1.0f << "km" << "mi" << 0.62137;
        QTest::newRow("1 km in NM") << "distance" << 1.0f << "km" << "NM" << 0.53996;
        QTest::newRow("same unit unchanged") << "depth" << 12.34f << "ft" << "ft" << 12.34;
    }
    void conversions()
    {
        QFETCH(QString, quantity);
        QFETCH(float, value);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(double, expected);
        const float result = convertByText(quantity, value, from, to);
        // On a failure, the message shows the actual result to nine significant digits.
        QVERIFY2(closeTo(result, expected), qPrintable(QString::number(result, 'g', 9)));
    }

    void roundTripsComeBack_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("via");
        QTest::newRow("mi via km") << "distance" << "mi" << "km";
        QTest::newRow("NM via mi") << "distance" << "NM" << "mi";
        QTest::newRow("m via ft") << "depth" << "m" << "ft";
        QTest::newRow("fm via ft") << "depth" << "fm" << "ft";
        QTest::newRow("kn via m/s") << "speed" << "kn" << "m/s";
        QTest::newRow("mi/h via kn") << "speed" << "mi/h" << "kn";
    }
    void roundTripsComeBack()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, unit);
        QFETCH(QString, via);
        // qFuzzyCompare is relative and cannot compare against zero, so only nonzero values are
        // used. The two magnitudes check that scaling errors do not grow with size.
        for (float value : {1.0f, 123.4f}) {
            const float there = convertByText(quantity, value, unit, via);
            QVERIFY(qFuzzyCompare(convertByText(quantity, there, via, unit), value));
        }
    }

    void unitTexts()
    {
        const QStringList depth{"m", "ft", "fm"};
        const QStringList speed{"kn", "m/s", "mi/h"};
        const QStringList distance{"NM", "km", "mi"};
        // The enum values 0, 1 and 2 correspond to the list positions. Each unit is checked from
        // enum to text and back from text to enum.
        for (int unit = 0; unit < 3; ++unit) {
            QCOMPARE(ESUnitConverter::stringFromEnum(enum_ScalesDepth(unit)), depth.at(unit));
            QCOMPARE(ESUnitConverter::stringFromEnum(enum_ScalesSpeed(unit)), speed.at(unit));
            QCOMPARE(ESUnitConverter::stringFromEnum(enum_ScalesDistance(unit)), distance.at(unit));
            QCOMPARE(int(ESUnitConverter::depthEnumFromString(depth.at(unit))), unit);
            QCOMPARE(int(ESUnitConverter::speedEnumFromString(speed.at(unit))), unit);
            QCOMPARE(int(ESUnitConverter::distanceEnumFromString(distance.at(unit))), unit);
        }
    }

    void unknownUnitTextRaises_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("message");
        QTest::newRow("depth, wrong case") << "depth" << "FT"
                                           << "Invalid unit string passed to ESUnitConverter::depthEnumFromString()!";
        QTest::newRow("depth, empty") << "depth" << ""
                                      << "Invalid unit string passed to ESUnitConverter::depthEnumFromString()!";
        QTest::newRow("speed") << "speed" << "km/h"
                               << "Invalid unit string passed to ESUnitConverter::speedEnumFromString()!";
        QTest::newRow("distance, editor spelling") << "distance" << "Km"
                                                   << "Invalid unit string passed to "
                                                      "ESUnitConverter::distanceEnumFromString()!";
    }
    void unknownUnitTextRaises()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, unit);
        QFETCH(QString, message);
        try {
            // From and to are the same unit, so no arithmetic is needed, yet the text is still
            // parsed and the error still raised.
            convertByText(quantity, 1.0f, unit, unit);
            QFAIL("no error raised");
        } catch (const SettingsError& error) {
            QCOMPARE(error.message(), message);
        }
    }

    // Unit values arrive in received texts: an unknown one must not end the program.
    void unknownUnitValueIsLoggedAndLeavesTheValue()
    {
        // These lines are logged at debug level. Each QTest::ignoreMessage expects one occurrence,
        // so the number of calls must match the number of lines logged.
        const char* depthLine = "Error in ESUnitConverter: enum of type enum_ScalesDepth not handled in conversion!";
        const char* speedLine = "Error in ESUnitConverter: enum of type enum_ScalesSpeed not handled in conversion!";
        const char* distanceLine =
            "Error in ESUnitConverter: enum of type enum_ScalesDistance not handled in conversion!";

        QTest::ignoreMessage(QtDebugMsg, depthLine);
        // Enum values outside 0 to 2, on either side of the conversion, leave 12.5 unchanged.
        QCOMPARE(ESUnitConverter::convertValue(12.5f, ScalesDepth_Meters, enum_ScalesDepth(3)), 12.5f);
        QTest::ignoreMessage(QtDebugMsg, depthLine);
        QCOMPARE(ESUnitConverter::convertValue(12.5f, enum_ScalesDepth(-1), ScalesDepth_Feet), 12.5f);
        QTest::ignoreMessage(QtDebugMsg, speedLine);
        QCOMPARE(ESUnitConverter::convertValue(5.0f, enum_ScalesSpeed(7), ScalesSpeed_Knots), 5.0f);
        QTest::ignoreMessage(QtDebugMsg, distanceLine);
        QCOMPARE(ESUnitConverter::convertValue(5.0f, ScalesDistance_Miles, enum_ScalesDistance(3)), 5.0f);

        QTest::ignoreMessage(QtDebugMsg, depthLine);
        QCOMPARE(ESUnitConverter::stringFromEnum(enum_ScalesDepth(3)), QString());
        QTest::ignoreMessage(QtDebugMsg, speedLine);
        QCOMPARE(ESUnitConverter::stringFromEnum(enum_ScalesSpeed(-2)), QString());
        QTest::ignoreMessage(QtDebugMsg, distanceLine);
        QCOMPARE(ESUnitConverter::stringFromEnum(enum_ScalesDistance(99)), QString());

        // A depth shown in an unknown unit: the metre value, without a unit.
        QTest::ignoreMessage(QtDebugMsg, depthLine);
        // The call logs the depth line twice, so it is expected twice. The result is rounded to
        // one decimal, and no unit or separator is added even though the unit was asked for.
        QTest::ignoreMessage(QtDebugMsg, depthLine);
        QCOMPARE(ESUnitConverter::getConvertedValueString_fromMeters(12.34f, enum_ScalesDepth(3), 1, true, " "),
                 QString("12.3"));
    }

    // The arguments are the value, the target unit, the number of decimals, whether to append the
    // unit, and the text placed before the unit. The decimal count keeps trailing zeros, as in
    // "5.0 kn" and "8.690_kn". For example, 12.34 m is 40.49 ft, shown as "40.5".
    void formatting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("metres in feet with unit")
            << ESUnitConverter::getConvertedValueString_fromMeters(12.34f, ScalesDepth_Feet, 1, true, " ")
            << "40.5 ft";
        QTest::newRow("metres in feet without unit")
            << ESUnitConverter::getConvertedValueString_fromMeters(12.34f, ScalesDepth_Feet, 1, false, " ") << "40.5";
        QTest::newRow("metres in metres") << ESUnitConverter::getConvertedValueString_fromMeters(
            12.34f, ScalesDepth_Meters, 1, true, " ") << "12.3 m";
        QTest::newRow("knots in knots") << ESUnitConverter::getConvertedValueString_fromKnots(
            5.0f, ScalesSpeed_Knots, 1, true, " ") << "5.0 kn";
        QTest::newRow("knots in m/s, no prefix, two decimals")
            << ESUnitConverter::getConvertedValueString_fromKnots(10.0f, ScalesSpeed_MetersPerSecond, 2, true, "")
            << "5.14m/s";
        // This form takes the source unit explicitly. With 0 decimals, 18.288 m becomes "18".
        QTest::newRow("fathoms in metres") << ESUnitConverter::getConvertedValueString(
            10.0f, ScalesDepth_Fathoms, ScalesDepth_Meters, 0, true, " ") << "18 m";
        QTest::newRow("mi/h in kn") << ESUnitConverter::getConvertedValueString(
            10.0f, ScalesSpeed_MilesPerHour, ScalesSpeed_Knots, 3, true, "_") << "8.690_kn";
    }
    void formatting()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    void fixedPoint()
    {
        // The largest float and the largest int act as the missing-value marker. Both scalings map
        // each one to the other in both directions.
        const float missingFloat = std::numeric_limits<float>::max();
        const int missingInt = std::numeric_limits<int>::max();
        QCOMPARE(UnitConverter::floatToInt(missingFloat), missingInt);
        QCOMPARE(UnitConverter::intToFloat(missingInt), missingFloat);
        QCOMPARE(UnitConverter::floatToInt3(missingFloat), missingInt);
        QCOMPARE(UnitConverter::intToFloat3(missingInt), missingFloat);
        // floatToInt scales by 100 and cuts toward zero: 1.239 gives 123 and -1.239 gives -123.
        // floatToInt3 scales by 1000: 1.2345 gives 1234. The int-to-float helpers divide by the
        // same factors.
        QCOMPARE(UnitConverter::floatToInt(1.239f), 123);
        QCOMPARE(UnitConverter::floatToInt(-1.239f), -123);
        QCOMPARE(UnitConverter::floatToInt3(1.2345f), 1234);
        QVERIFY(qFuzzyCompare(UnitConverter::intToFloat(1234), 12.34f));
        QVERIFY(qFuzzyCompare(UnitConverter::intToFloat3(1234), 1.234f));
        // Beyond the int range the result saturates instead of being undefined.
        QCOMPARE(UnitConverter::floatToInt(1e30f), missingInt);
        // The negative side saturates at the int minimum, not at the missing marker.
        QCOMPARE(UnitConverter::floatToInt(-1e30f), std::numeric_limits<int>::min());
    }

    void angles()
    {
        // Compared relatively with qFuzzyCompare, since the expected values are rounded forms of π
        // and π/2.
        QVERIFY(qFuzzyCompare(UnitConverter::degToRad(180.0f), 3.14159265f));
        QVERIFY(qFuzzyCompare(UnitConverter::radToDeg(3.14159265f), 180.0f));
        QVERIFY(qFuzzyCompare(UnitConverter::degToRad(90.0f), 1.57079633f));
    }
};

ES_TEST(UnitConverterTest)
#include "unitconvertertest.moc"
