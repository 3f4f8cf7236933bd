/*
 * Tests the automatic pulse width, power and combined gain through AutoFunctionsFixture, where
 * changing a transducer's range makes each value follow a per-range table. The fixture records
 * what was published and which mark texts were written, and clearRecords empties both lists so
 * that a check sees only the step under test. The gain is also tested on its other path:
 * GainAutoFunction::checkIfMaximumIsInsideLimits is fed synthetic pings from ping(). It lowers the
 * gain after repeated strong maxima and raises it after a weak bottom echo. Data-driven slots pair
 * each _data table with a test that QFETCHes one row at a time.
 */
#include "autofunctionsfixture.h"
#include "testregistry.h"

#include "autofunctions/gainautofunction.h"
#include "autofunctions/powerautofunction.h"

#include <QTest>

namespace {
// A ping of 2500 samples at one level, with a block of other samples.
std::vector<unsigned int> ping(unsigned int level, int from = 0, int to = 0, unsigned int block = 0)
{
    // Every sample starts at level; indices from from up to, but not including, to are then set to
    // block. With the defaults from = to = 0 the loop does nothing, giving a flat ping.
    std::vector<unsigned int> samples(2500, level);
    for (int i = from; i < to; ++i)
        samples[std::size_t(i)] = block;
    return samples;
}
}

// Pulse width and power follow the range; the gain follows the range and
// the echo strength.
class PulseWidthPowerGainTest : public QObject
{
    Q_OBJECT
private slots:
    // Freq200k210kSetup: 10 m / 300 us, 1000 m / 4000 us, 200 us below 20 m.
    void pulseWidthByRange_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("pulseWidth");
        // Range indices 0 and 1 give the 200 us short-range value, and indices 17 and 27 both stop
        // at the 3000 cap. In between, the width grows with the index, e.g. 2 gives 336 and 16
        // gives 2878.
        const QList<QPair<int, int>> rows{{0, 200},   {1, 200},   {2, 336},   {3, 448},  {4, 635},
                                          {6, 1009},  {12, 2130}, {16, 2878}, {17, 3000}, {27, 3000}};
        for (const auto& row : rows)
            QTest::addRow("range index %d", row.first) << row.first << row.second;
    }
    void pulseWidthByRange()
    {
        QFETCH(int, range);
        QFETCH(int, pulseWidth);
        AutoFunctionsFixture f;
        // The frequency is set before the range, because the range change is what computes the
        // width.
        f.transducer(2)->setSensorFrequency(0);
        f.transducer(2)->setRange(range);
        QCOMPARE(f.transducer(2)->getSensorPulseWidth(), pulseWidth);
        // A range change also publishes the new width.
        QVERIFY(f.publishedNames().contains("SensorPulseWidth"));
    }

    void pulseWidthSwitchesAndCap()
    {
        AutoFunctionsFixture f;
        // Either switch alone keeps the pulse width automatic; the power needs the master.
        JunctionBoxSettings::options()->setAutoFunctions(1);
        // Read before the range change, to show that the power stays put with only the general
        // switch on.
        const int power = f.transducer(1)->getPowerPercentage();
        f.transducer(1)->setRange(3);
        // The width still changes, though only setAutoFunctions was switched on.
        QCOMPARE(f.transducer(1)->getSensorPulseWidth(), 408); // 50 kHz line at 50 m
        QCOMPARE(f.transducer(1)->getPowerPercentage(), power);
        // The short-range value is capped like the line.
        f.autoSetup()->getFreq50kSetup()->setPulseWidthAtLessThan20m(5000);
        f.transducer(1)->setRange(1);
        // The short-range value 5000 is held to the same 3000 cap as the long-range rows.
        QCOMPARE(f.transducer(1)->getSensorPulseWidth(), 3000);
    }

    void powerByRange_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("maxPower");
        QTest::addColumn<int>("power");
        // Indices 0 and 1 both fall under the less-than-20 m entry; index 27 in the row below
        // still uses the more-than-100 m entry, the same as index 5.
        QTest::newRow("5 m") << 0 << 100 << 11;
        QTest::newRow("10 m") << 1 << 100 << 11;
        QTest::newRow("20 m") << 2 << 100 << 22;
        QTest::newRow("50 m") << 3 << 100 << 33;
        QTest::newRow("100 m") << 4 << 100 << 44;
        QTest::newRow("150 m") << 5 << 100 << 55;
        QTest::newRow("6000 m") << 27 << 100 << 55;
        // The 44 from the 100 m entry is cut to the maximum of 40.
        QTest::newRow("capped") << 4 << 40 << 40;
    }
    void powerByRange()
    {
        QFETCH(int, range);
        QFETCH(int, maxPower);
        QFETCH(int, power);
        AutoFunctionsFixture f;
        ESTransducerAutoFunctionsSetup* table = f.autoSetup()->getFreq50kSetup();
        table->setPowerAtLessThan20m(11);
        table->setPowerAt20m(22);
        table->setPowerAt50m(33);
        table->setPowerAt100m(44);
        table->setPowerAtMoreThan100m(55);
        // The table takes effect at the next range change.
        QCOMPARE(f.transducer(1)->getPowerPercentage(), 100);
        // Set before the range so that the cap applies in the same range change.
        f.transducer(1)->setMaxPowerPercentage(maxPower);
        f.transducer(1)->setRange(range);
        QCOMPARE(f.transducer(1)->getPowerPercentage(), power);
    }

    // The "_auto" mark only when the power really changed; published always.
    void powerMarkOnlyOnChange()
    {
        AutoFunctionsFixture f;
        f.transducer(1)->setMaxPowerPercentage(40);
        f.transducer(1)->setRange(4);
        QCOMPARE(f.transducer(1)->getPowerPercentage(), 40);
        QCOMPARE(f.markTexts().filter("PowerPercentage").size(), 1);
        // One mark, carrying the capped value 40 and the _auto suffix.
        QVERIFY(f.markTexts().filter("PowerPercentage").first().endsWith("=40_auto"));
        f.clearRecords();
        f.transducer(1)->setRange(5);
        // The power is unchanged at the new range, so no mark is written, yet the value is still
        // published.
        QCOMPARE(f.markTexts().filter("PowerPercentage").size(), 0);
        QVERIFY(f.publishedNames().contains("PowerPercentage"));
    }

    void gainOnRangeChange_data()
    {
        QTest::addColumn<bool>("bottom");
        QTest::addColumn<int>("gainBefore");
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("gainAfter");
        // Without a bottom the gain is set to a value per range (1, 6, 9, 11), whatever it was
        // before. With a bottom the gain is only lowered, to 6 at 20 m and 8 at 50 m; 3 stays
        // because it is under 8, and 100 m has no cap.
        QTest::newRow("no bottom, 20 m") << false << 9 << 2 << 1;
        QTest::newRow("no bottom, 50 m") << false << 0 << 3 << 6;
        QTest::newRow("no bottom, 100 m") << false << 0 << 4 << 9;
        QTest::newRow("no bottom, 150 m") << false << 0 << 5 << 11;
        QTest::newRow("bottom, capped at 20 m") << true << 9 << 2 << 6;
        QTest::newRow("bottom, capped at 50 m") << true << 10 << 3 << 8;
        QTest::newRow("bottom, kept below cap") << true << 3 << 3 << 3;
        QTest::newRow("bottom, no cap at 100 m") << true << 10 << 4 << 10;
    }
    void gainOnRangeChange()
    {
        QFETCH(bool, bottom);
        QFETCH(int, gainBefore);
        QFETCH(int, range);
        QFETCH(int, gainAfter);
        AutoFunctionsFixture f;
        // Starting at range 6 makes every row's range a real change.
        f.transducer(1)->setRange(6);
        f.transducer(1)->setCombinedGain(gainBefore);
        f.container->setBottomDetected(1, bottom);
        // Cleared after the setup calls, so that only the range change's records are checked.
        f.clearRecords();
        f.transducer(1)->setRange(range);
        QCOMPARE(f.transducer(1)->getCombinedGain(), gainAfter);
        // The publish and mark are checked only when the gain really changed.
        if (gainAfter != gainBefore) {
            QCOMPARE(f.publishedNames().count("CombinedGain") >= 1, true);
            QVERIFY(f.markTexts().filter("CombinedGain").first().endsWith("_auto"));
        }
    }

    // Per ping: three too-strong pings in a row lower the gain by one; one
    // weak bottom echo raises it by one, up to the range's maximum.
    void gainFromEchoStrength_data()
    {
        QTest::addColumn<QList<unsigned int>>("zoneMaxima"); // strong block in zone 5, per ping
        QTest::addColumn<unsigned int>("bottomLevel");
        QTest::addColumn<int>("gainBefore");
        QTest::addColumn<int>("gainAfter");
        // 19661 counts as too strong and 19660 does not, so one ping at the limit stops the gain
        // from falling. A bottom level of 1309 raises the gain and 1310 does not. No raise happens
        // at 6, the cap for range 2, and no drop happens at 0.
        QTest::newRow("3 strong pings") << QList<unsigned int>{19661, 19661, 19661} << 5000u << 5 << 4;
        QTest::newRow("2 strong, then at limit") << QList<unsigned int>{19661, 19661, 19660} << 5000u << 5 << 5;
        QTest::newRow("weak bottom 1309") << QList<unsigned int>{0} << 1309u << 5 << 6;
        QTest::newRow("bottom at limit 1310") << QList<unsigned int>{0} << 1310u << 5 << 5;
        QTest::newRow("weak, at range maximum") << QList<unsigned int>{0} << 100u << 6 << 6;
        QTest::newRow("strong at lowest gain") << QList<unsigned int>{30000, 30000, 30000} << 5000u << 0 << 0;
    }
    void gainFromEchoStrength()
    {
        QFETCH(QList<unsigned int>, zoneMaxima);
        QFETCH(unsigned int, bottomLevel);
        QFETCH(int, gainBefore);
        QFETCH(int, gainAfter);
        AutoFunctionsFixture f;
        f.transducer(1)->setRange(2); // cap 6
        f.transducer(1)->setCombinedGain(gainBefore);
        GainAutoFunction* gain = f.container->getGainAutoFunction(1);
        for (unsigned int maximum : zoneMaxima) {
            // Background 100 with a bottom block at samples 1000 to 1049, inside the window 990 to
            // 1100 that is passed as the last two arguments.
            std::vector<unsigned int> samples = ping(100, 1000, 1050, bottomLevel);
            // Sample 520, after the starting index 50, carries the ping's maximum.
            samples[520] = maximum;
            gain->checkIfMaximumIsInsideLimits(samples, 50, 990, 1100);
        }
        QCOMPARE(f.transducer(1)->getCombinedGain(), gainAfter);
    }

    void gainCheckIgnoresWhatItCannotJudge()
    {
        AutoFunctionsFixture f;
        f.transducer(1)->setRange(5);
        f.transducer(1)->setCombinedGain(5);
        GainAutoFunction* gain = f.container->getGainAutoFunction(1);
        // Three passes, so that three pings in a row would lower the gain if any of these cases
        // were judged.
        for (int i = 0; i < 3; ++i) {
            // Strong only in the last zone: never tested.
            gain->checkIfMaximumIsInsideLimits(ping(5000, 2450, 2500, 40000), 50, 990, 1100);
            // Strong only before the starting index.
            gain->checkIfMaximumIsInsideLimits(ping(5000, 10, 20, 40000), 300, 990, 1100);
            // Not a multiple of 25 samples.
            gain->checkIfMaximumIsInsideLimits(std::vector<unsigned int>(2499, 40000), 50, 990, 1100);
            // No valid depth: both window ends 2500.
            gain->checkIfMaximumIsInsideLimits(ping(0), 50, 2500, 2500);
        }
        // None of the four cases changed the gain.
        QCOMPARE(f.transducer(1)->getCombinedGain(), 5);
    }
};

ES_TEST_JUNCTIONBOX(PulseWidthPowerGainTest)
#include "pulsewidthpowergaintest.moc"
