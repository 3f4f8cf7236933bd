#include "autofunctionsfixture.h"
#include "testregistry.h"

#include "autofunctions/rangeautofunction.h"
#include "processing/bottomdetection.h"

#include <QTest>

namespace {
// The range function of channel 1 with the bottom held, at a range, with a
// depth known from the previous refresh.
void standAt(AutoFunctionsFixture& f, int range, double previousDepth)
{
    f.transducer(1)->setRange(range);
    // A lost bottom forgets the depth: the previous one comes without a change.
    f.container->setBottomDetected(1, false);
    f.container->setBottomDetected(1, true);
    f.measuredDepth(previousDepth);
    // The previous depth must not itself move the range.
    f.transducer(1)->setRange(range);
    f.clearRecords();
}

QList<int> rangesWritten(const AutoFunctionsFixture& f)
{
    QList<int> ranges;
    for (const QList<QVariant>& arguments : f.published) {
        const QString text = arguments.at(0).toString();
        if (text.contains(",Range(") && text.contains("TransducerSetup1"))
            ranges << text.section(QLatin1Char('='), -1).toInt();
    }
    return ranges;
}
}

// The range follows the depth and searches for a lost bottom; the frequency
// and the active channel switch at their ranges.
class RangeFrequencyChannelTest : public QObject
{
    Q_OBJECT
private slots:
    void rangeFollowsDepth_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<double>("previous");
        QTest::addColumn<double>("depth");
        QTest::addColumn<int>("expected");
        QTest::newRow("5 m, deeper than 3 m") << 0 << -1.0 << 3.5 << 1;
        QTest::newRow("5 m, at 3 m") << 0 << -1.0 << 3.0 << 0;
        QTest::newRow("10 m, shallower than 2 m") << 1 << -1.0 << 1.9 << 0;
        QTest::newRow("10 m, deeper than 7 m") << 1 << -1.0 << 7.1 << 2;
        QTest::newRow("20 m, 13.5 rising fast") << 2 << 11.5 << 13.5 << 3;
        QTest::newRow("20 m, 13.5 steady") << 2 << 13.5 << 13.5 << 2;
        QTest::newRow("20 m, shallower than 5.5 m") << 2 << -1.0 << 5.0 << 1;
        QTest::newRow("50 m, deeper than 35 m") << 3 << -1.0 << 35.1 << 4;
        QTest::newRow("50 m, at 35 m") << 3 << -1.0 << 35.0 << 3;
        QTest::newRow("50 m, 33 rising") << 3 << 28.0 << 33.0 << 4;
        QTest::newRow("200 m, 80 m") << 6 << -1.0 << 80.0 << 5;
        QTest::newRow("200 m, 90 m falling") << 6 << 120.0 << 90.0 << 5;
        QTest::newRow("200 m, 90 m steady") << 6 << 90.0 << 90.0 << 6;
        QTest::newRow("100 m, 10 m: never below 20 m") << 4 << -1.0 << 10.0 << 2;
        QTest::newRow("1000 m at maximum") << 22 << -1.0 << 900.0 << 22;
    }
    void rangeFollowsDepth()
    {
        QFETCH(int, range);
        QFETCH(double, previous);
        QFETCH(double, depth);
        QFETCH(int, expected);
        AutoFunctionsFixture f;
        standAt(f, range, previous);
        if (previous < 0.0)
            f.container->setBottomDetected(1, false); // forgets the depth
        f.container->setBottomDetected(1, true);
        f.measuredDepth(depth);
        QCOMPARE(f.transducer(1)->getRange(), expected);
        if (expected != range) {
            QCOMPARE(rangesWritten(f), QList<int>{expected});
            QVERIFY(f.markTexts().filter(",Range(").first().endsWith("_auto"));
        }
    }

    // Built some seconds after the start, the functions know whether the
    // last ping before had a bottom: its published depth steps the range
    // down from 200 m at once, as on a cold start over a shallow bottom,
    // whether it was first published before the build or after it; without
    // a bottom at that ping, a depth does not.
    void lastPingBeforeTheBuild_data()
    {
        QTest::addColumn<bool>("bottom");
        QTest::addColumn<bool>("publishedBefore");
        QTest::addColumn<int>("expected");
        QTest::newRow("bottom, depth after the build") << true << false << 2;
        QTest::newRow("bottom, depth before the build") << true << true << 2;
        QTest::newRow("no bottom, depth after the build") << false << false << 6;
        QTest::newRow("no bottom, depth before the build") << false << true << 6;
    }
    void lastPingBeforeTheBuild()
    {
        QFETCH(bool, bottom);
        QFETCH(bool, publishedBefore);
        QFETCH(int, expected);
        AutoFunctionsFixture f(false);
        f.transducer(1)->setRange(6);
        f.container->setBottomDetected(1, bottom);
        if (publishedBefore)
            f.measuredDepth(2.1);
        f.container->init();
        if (!publishedBefore)
            f.measuredDepth(2.1);
        QCOMPARE(f.transducer(1)->getRange(), expected);
    }

    void inactiveChannelOnlyRemembersDepth()
    {
        AutoFunctionsFixture f;
        RangeAutoFunction* second = f.container->getRangeAutoFunction(2);
        f.container->setBottomDetected(2, true);
        f.transducer(2)->setRange(0);
        f.measuredDepth(40.0);
        QCOMPARE(f.transducer(2)->getRange(), 0);
        QCOMPARE(second->lastDepth(), 40.0f);
    }

    // Bottom lost in deep water with a 1000 m maximum: 1000, 5, 50, 200 m.
    void bottomSearchCycle()
    {
        AutoFunctionsFixture f;
        standAt(f, 10, 200.0); // 400 m
        f.container->setBottomDetected(1, false);
        BottomDetection* detector = BottomDetection::instance(1);
        QList<int> ranges;
        for (int i = 0; i < 4; ++i) {
            emit detector->needToChangeSensorRange();
            ranges << f.transducer(1)->getRange();
        }
        QCOMPARE(ranges, (QList<int>{22, 0, 3, 6}));
        QVERIFY(f.container->getRangeAutoFunction(1)->isSearching());
    }

    // Found at 1000 m, stepped down to 150 m within ten pings, lost again:
    // the search restarts at 5 m.
    void searchRestartsShallow()
    {
        AutoFunctionsFixture f;
        standAt(f, 10, 200.0);
        f.container->setBottomDetected(1, false);
        BottomDetection* detector = BottomDetection::instance(1);
        emit detector->needToChangeSensorRange(); // to 1000 m
        QCOMPARE(f.transducer(1)->getRange(), 22);
        f.container->setBottomDetected(1, true);
        f.measuredDepth(80.0); // to 150 m
        QCOMPARE(f.transducer(1)->getRange(), 5);
        f.container->setBottomDetected(1, false);
        emit detector->needToChangeSensorRange();
        QCOMPARE(f.transducer(1)->getRange(), 0);
    }

    void searchEndsAfterTenPingsWithBottom()
    {
        AutoFunctionsFixture f;
        RangeAutoFunction* range = f.container->getRangeAutoFunction(1);
        standAt(f, 2, 10.0);
        f.container->setBottomDetected(1, false);
        emit BottomDetection::instance(1)->needToChangeSensorRange();
        for (int ping = 1; ping <= 10; ++ping)
            f.container->setBottomDetected(1, true);
        QVERIFY(range->isSearching());
        f.container->setBottomDetected(1, true);
        QVERIFY(!range->isSearching());
    }

    void calibrationNarrowsTheRange()
    {
        AutoFunctionsFixture f;
        RangeAutoFunction* first = f.container->getRangeAutoFunction(1);
        f.transducer(1)->setRange(12);
        f.transducer(2)->setRange(12);
        f.calibration()->setStatus(2);
        QCOMPARE(first->maximumRange(), 6);
        QCOMPARE(f.transducer(1)->getRange(), 0);
        QCOMPARE(f.transducer(2)->getRange(), 12); // only the active channel
        f.calibration()->setStatus(0);
        QCOMPARE(first->maximumRange(), 22);
    }

    // One request runs the off/on pair once per channel's range function.
    void defaultRequestReappliesEverything()
    {
        AutoFunctionsFixture f;
        JunctionBoxSettings::options()->setAutoFunctions(1);
        JunctionBoxSettings::options()->setPulseWidthAutoFunction(1);
        f.transducer(1)->setRange(4);
        QCOMPARE(f.transducer(1)->getSensorPulseWidth(), 817); // still the value for 200 m
        f.clearRecords();
        JunctionBoxSettings::options()->setRequestDefaultAutoSensorSettings(1);
        QCOMPARE(JunctionBoxSettings::options()->getAutoFunctions(), 1);
        QCOMPARE(f.publishedNames().count("PulseWidthAutoFunction"), 2);
        QCOMPARE(f.transducer(1)->getSensorPulseWidth(), 544);
    }

    void frequencySwitching_data()
    {
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("frequency");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("expected");
        QTest::newRow("above switch range: low") << 1 << 0 << 0 << 5 << 6 << 1;
        QTest::newRow("at switch range: high") << 1 << 0 << 1 << 6 << 5 << 0;
        QTest::newRow("below: stays high") << 1 << 0 << 0 << 5 << 2 << 0;
        QTest::newRow("single frequency") << 1 << 1 << 1 << 6 << 0 << 1;
    }
    void frequencySwitching()
    {
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(int, frequency);
        QFETCH(int, start);
        QFETCH(int, range);
        QFETCH(int, expected);
        AutoFunctionsFixture f;
        EsTransducerSetup* t = f.transducer(1);
        t->setRange(start);
        t->setSwitchToLowFreqBelowRange(5); // 150 m
        t->setSensorFrequencyLow(low);
        t->setSensorFrequencyHigh(high);
        t->setSensorFrequency(frequency);
        f.clearRecords();
        t->setRange(range);
        QCOMPARE(t->getSensorFrequency(), expected);
        QCOMPARE(f.publishedNames().contains("SensorFrequency"), expected != frequency);
    }

    // Shallow-water transducer on channel 1, deep-water on channel 2: the
    // deep one takes over at 200 m, the shallow one comes back at 150 m, and
    // the gap between them keeps the choice. Every switch is published.
    void channelHandOverBothWays()
    {
        AutoFunctionsFixture f;
        f.transducer(1)->setRange(5);
        JunctionBoxSettings::options()->setSwitchChannelBasedOnDepth(0);
        f.transducer(1)->setUseInDeepOrShallowWater(0);
        f.transducer(2)->setUseInDeepOrShallowWater(1);
        QCOMPARE(JunctionBoxSettings::testScreen()->getSensorChannelNumber(), 0);
        f.clearRecords();
        f.transducer(1)->setRange(6);
        QCOMPARE(JunctionBoxSettings::testScreen()->getSensorChannelNumber(), 1);
        QVERIFY(f.publishedNames().contains("SensorChannelNumber"));
        QCOMPARE(f.transducer(2)->getRange(), 6); // takes over where channel 1 stood
        f.transducer(2)->setRange(7);
        f.transducer(2)->setRange(6);
        QCOMPARE(JunctionBoxSettings::testScreen()->getSensorChannelNumber(), 1);
        f.clearRecords();
        f.transducer(2)->setRange(5);
        QCOMPARE(JunctionBoxSettings::testScreen()->getSensorChannelNumber(), 0);
        QVERIFY(f.publishedNames().contains("SensorChannelNumber"));
        QCOMPARE(f.transducer(1)->getRange(), 5);
    }

    void channelStaysWhenItShould_data()
    {
        QTest::addColumn<int>("switching");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("secondPosition");
        QTest::addColumn<int>("activeRange"); // range written on the active channel 1
        QTest::newRow("switching off") << 1 << 0 << 1 << 0 << 6;
        QTest::newRow("both for both depths") << 0 << 2 << 2 << 0 << 10;
        QTest::newRow("other not connected") << 0 << 0 << 1 << 4 << 10;
        QTest::newRow("below deep-water range") << 0 << 0 << 1 << 0 << 5;
    }
    void channelStaysWhenItShould()
    {
        QFETCH(int, switching);
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(int, secondPosition);
        QFETCH(int, activeRange);
        AutoFunctionsFixture f;
        f.transducer(1)->setRange(0);
        f.transducer(2)->setPosition(secondPosition);
        JunctionBoxSettings::options()->setSwitchChannelBasedOnDepth(switching);
        f.transducer(1)->setUseInDeepOrShallowWater(first);
        f.transducer(2)->setUseInDeepOrShallowWater(second);
        f.transducer(2)->setRange(10); // the inactive channel never switches
        f.transducer(1)->setRange(activeRange);
        QCOMPARE(JunctionBoxSettings::testScreen()->getSensorChannelNumber(), 0);
    }

    void connectingTheOtherTransducerAppliesAtOnce()
    {
        AutoFunctionsFixture f;
        JunctionBoxSettings::options()->setSwitchChannelBasedOnDepth(0);
        f.transducer(2)->setPosition(4);
        f.transducer(1)->setUseInDeepOrShallowWater(0);
        f.transducer(2)->setUseInDeepOrShallowWater(1);
        f.transducer(1)->setRange(8);
        QCOMPARE(JunctionBoxSettings::testScreen()->getSensorChannelNumber(), 0);
        f.transducer(2)->setPosition(1);
        QCOMPARE(JunctionBoxSettings::testScreen()->getSensorChannelNumber(), 1);
    }
};

ES_TEST_JUNCTIONBOX(RangeFrequencyChannelTest)
#include "rangefrequencychanneltest.moc"
