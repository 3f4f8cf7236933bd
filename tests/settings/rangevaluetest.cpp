/*
 * Checks RangeValueFromEnumCalculator, one shared instance that turns a Range index and a depth
 * unit into a depth and converts it to metres, feet and fathoms. Each unit reads its own list of
 * 28 items, so one index means different depths: index 1 is 10 m in metres but 30 ft, or 9.144 m,
 * in feet. Indexes outside the list are clamped to its nearest end with a debug message. A
 * separate maximum-range index from 0 to 7 maps onto Range indexes, and anything else falls back
 * to the 1000 m item.
 */
#include "settings/rangevaluefromenumcalculator.h"
#include "testregistry.h"

#include <QTest>

namespace {
bool near(float a, float b)
{
    return qAbs(a - b) <= 0.001f * qMax(1.0f, qAbs(b));
}
}

// Range values of Range indexes in the three depth units.
class RangeValueTest : public QObject
{
    Q_OBJECT
private:
    // Every test reads the same process-wide instance, so the tables must not change between rows.
    RangeValueFromEnumCalculator* calculator() { return RangeValueFromEnumCalculator::instance(); }

private slots:
    void valuesByIndexAndUnit_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("unitNumber");
        QTest::addColumn<float>("current");
        QTest::addColumn<float>("meters");
        QTest::addColumn<float>("feet");
        QTest::addColumn<float>("fathoms");
        // 10 m = 32.8084 ft = 5.46807 fm, with 1 fm = 6 ft = 1.8288 m.
        QTest::newRow("10 m") << 1 << 0 << 10.0f << 10.0f << 32.8084f << 5.46807f;
        // 30 ft × 0.3048 = 9.144 m and 30 / 6 = 5 fm.
        QTest::newRow("30 ft is 9.144 m, not 10") << 1 << 1 << 30.0f << 9.144f << 30.0f << 5.0f;
        QTest::newRow("5 fm") << 1 << 2 << 5.0f << 9.144f << 30.0f << 5.0f;
        QTest::newRow("first metres item") << 0 << 0 << 5.0f << 5.0f << 16.4042f << 2.73403f;
        QTest::newRow("last metres item") << 27 << 0 << 6000.0f << 6000.0f << 19685.04f << 3280.84f;
        QTest::newRow("last feet item") << 27 << 1 << 19500.0f << 5943.6f << 19500.0f << 3250.0f;
        QTest::newRow("last fathoms item") << 27 << 2 << 3250.0f << 5943.6f << 19500.0f << 3250.0f;
        QTest::newRow("1000 m item") << 22 << 0 << 1000.0f << 1000.0f << 3280.84f << 546.807f;
        // Unit numbers other than 0 and 1 read the fathoms list: item 3 there is 25 fm, that is
        // 150 ft or 45.72 m.
        QTest::newRow("unit 3 reads the fathoms list") << 3 << 3 << 25.0f << 45.72f << 150.0f << 25.0f;
        QTest::newRow("unit -1 reads the fathoms list") << 3 << -1 << 25.0f << 45.72f << 150.0f << 25.0f;
    }
    void valuesByIndexAndUnit()
    {
        QFETCH(int, index);
        QFETCH(int, unitNumber);
        // The cast lets the rows feed unit numbers such as 3 and -1 that the enum has no name for.
        const auto unit = static_cast<enum_ScalesDepth>(unitNumber);
        QFETCH(float, current);
        QFETCH(float, meters);
        QFETCH(float, feet);
        QFETCH(float, fathoms);
        // The current-unit value comes straight from a list and is compared exactly; the converted
        // values go through float arithmetic and use near.
        QCOMPARE(calculator()->getValueInCurrentUnit(index, unit), current);
        // QVERIFY2 prints the metres value it got when the check fails.
        QVERIFY2(near(calculator()->getValueInMeters(index, unit), meters),
                 qPrintable(QString::number(calculator()->getValueInMeters(index, unit))));
        QVERIFY(near(calculator()->getValueInFeet(index, unit), feet));
        QVERIFY(near(calculator()->getValueInFathoms(index, unit), fathoms));
    }

    // A received index outside the 28 items must not crash a conversion.
    void indexOutsideListTakesNearestItem()
    {
        // Each clamped index prints one debug line, which must be expected before the call.
        QTest::ignoreMessage(QtDebugMsg, "Range index out of range: 28");
        // Index 28 clamps to 27, the last metres item, 6000 m.
        QCOMPARE(calculator()->getValueInCurrentUnit(28, ScalesDepth_Meters), 6000.0f);
        QTest::ignoreMessage(QtDebugMsg, "Range index out of range: -1");
        // Index -1 clamps to item 0.
        QCOMPARE(calculator()->getValueInMeters(-1, ScalesDepth_Feet), calculator()->getValueInMeters(0, ScalesDepth_Feet));
        QTest::ignoreMessage(QtDebugMsg, "Range index out of range: 1000");
        // Index 1000 clamps to the last fathoms item, 3250 fm, which is 19500 ft.
        QVERIFY(near(calculator()->getValueInFeet(1000, ScalesDepth_Fathoms), 19500.0f));
    }

    void maxRangeMapping_data()
    {
        // Maximum-range indexes 0 to 7 map to Range indexes 6, 10, 12 and 22 to 26; 8 and -1 fall
        // back to 22, the 1000 m item.
        QTest::addColumn<int>("maxRangeIndex");
        QTest::addColumn<int>("rangeIndex");
        QTest::addColumn<float>("meters");
        QTest::newRow("200 m") << 0 << 6 << 200.0f;
        QTest::newRow("400 m") << 1 << 10 << 400.0f;
        QTest::newRow("500 m") << 2 << 12 << 500.0f;
        QTest::newRow("1000 m") << 3 << 22 << 1000.0f;
        QTest::newRow("2000 m") << 4 << 23 << 2000.0f;
        QTest::newRow("3000 m") << 5 << 24 << 3000.0f;
        QTest::newRow("4000 m") << 6 << 25 << 4000.0f;
        QTest::newRow("5000 m") << 7 << 26 << 5000.0f;
        QTest::newRow("8 gives 1000 m") << 8 << 22 << 1000.0f;
        QTest::newRow("-1 gives 1000 m") << -1 << 22 << 1000.0f;
    }
    void maxRangeMapping()
    {
        QFETCH(int, maxRangeIndex);
        QFETCH(int, rangeIndex);
        QFETCH(float, meters);
        QCOMPARE(RangeValueFromEnumCalculator::getMaxRangeEnum_FromMaxRangeIndex(maxRangeIndex), rangeIndex);
        QCOMPARE(calculator()->getMaxRangeValueInMeters(maxRangeIndex, ScalesDepth_Meters), meters);
        // The reverse mapping is only checked for 0 to 7, since 22 maps back to 3 and not to 8 or
        // -1.
        if (maxRangeIndex >= 0 && maxRangeIndex <= 7)
            QCOMPARE(RangeValueFromEnumCalculator::getMaxRangeIndex_FromMaxRangeEnum(rangeIndex), maxRangeIndex);
    }

    void otherRangeIndexesGiveMaxRange1000m()
    {
        // Range indexes outside the mapping, in or out of the list, all map back to maximum-range
        // index 3.
        for (int rangeIndex : {11, 0, 5, 27, -1, 99})
            QCOMPARE(RangeValueFromEnumCalculator::getMaxRangeIndex_FromMaxRangeEnum(rangeIndex), 3);
        // The maximum range in feet: 650 ft.
        QVERIFY(near(calculator()->getMaxRangeValueInMeters(0, ScalesDepth_Feet), 198.12f));
    }
};

ES_TEST(RangeValueTest)
#include "rangevaluetest.moc"
