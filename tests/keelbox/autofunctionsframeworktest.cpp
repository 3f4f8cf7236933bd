#include "autofunctionsfixture.h"
#include "testregistry.h"

#include "autofunctions/powerautofunction.h"
#include "autofunctions/pulsewidthautofunction.h"
#include "autofunctions/rangeautofunction.h"

#include <QTest>

#include <cmath>

// What all automatic functions share: the container, the straight line of
// the linear functions, the master switch and the frequency record in use.
class AutoFunctionsFrameworkTest : public QObject
{
    Q_OBJECT
private slots:
    void nothingExistsBeforeInit()
    {
        AutoFunctionsFixture f(false);
        QVERIFY(!f.container->isInitialized());
        QVERIFY(!f.container->getGainAutoFunction(1));
        f.container->setBottomDetected(1, true); // no function to reach: harmless
        f.transducer(1)->setRange(4);
        QCOMPARE(f.transducer(1)->getSensorPulseWidth(), 500); // class default, untouched

        f.container->init();
        QVERIFY(f.container->isInitialized());
        QCOMPARE(f.container->getRangeAutoFunction(2)->channel(), 2);
        QVERIFY(!f.container->getPowerAutoFunction(3));
        QVERIFY(f.container->getSignalStrengthComparator());
        // Building applies pulse width and power for the present range at once.
        QVERIFY(f.transducer(1)->getSensorPulseWidth() != 500);
    }

    // Freq50kSetup defaults: 10 m / 300 us and 1000 m / 3000 us.
    void lineThroughTwoPoints_data()
    {
        QTest::addColumn<double>("depth1");
        QTest::addColumn<double>("depth2");
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("pulseWidth");
        QTest::newRow("100 m") << 10.0 << 1000.0 << 4 << 544;
        QTest::newRow("1000 m, float truncation") << 10.0 << 1000.0 << 22 << 2999;
        QTest::newRow("20 m") << 10.0 << 1000.0 << 2 << 326;
        // Equal depths give no line: the last line stays in use.
        QTest::newRow("equal depths keep last line") << 1000.0 << 1000.0 << 4 << 544;
        QTest::newRow("equal depths, 20 m") << 10.0 << 10.0 << 2 << 326;
    }
    void lineThroughTwoPoints()
    {
        QFETCH(double, depth1);
        QFETCH(double, depth2);
        QFETCH(int, range);
        QFETCH(int, pulseWidth);
        AutoFunctionsFixture f;
        PulseWidthAutoFunction* pw = f.container->getPulseWidthAutoFunction(1);
        QCOMPARE(pw->slope(), 2700.0f / 990.0f);
        QCOMPARE(pw->offset(), 272);
        ESTransducerAutoFunctionsSetup* line = f.autoSetup()->getFreq50kSetup();
        line->setDepth1(depth1);
        line->setDepth2(depth2);
        f.transducer(1)->setRange(range);
        QCOMPARE(f.transducer(1)->getSensorPulseWidth(), pulseWidth);
        QVERIFY(std::isfinite(pw->slope()));
    }

    void depthFollowsResolutionGates()
    {
        AutoFunctionsFixture f;
        PulseWidthAutoFunction* pw = f.container->getPulseWidthAutoFunction(1);
        f.transducer(1)->setRange(4); // 100 m: 544
        f.measuredDepth(200.0);
        pw->depthChanged(200.0);       // 20 m resolution passed, value 817
        QCOMPARE(pw->calculatedValue(), 817);
        pw->depthChanged(210.0);       // less than the depth resolution away
        QCOMPARE(pw->calculatedValue(), 817);
        pw->depthChanged(210.0, true); // forced
        QCOMPARE(pw->calculatedValue(), 844);
        pw->depthChanged(240.0);       // 926 differs by 82, not more than 100
        QCOMPARE(pw->calculatedValue(), 844);
        QCOMPARE(pw->lastDepth(), 240.0f);

        // Without a valid measured depth the range stands for it.
        f.runtime()->setPropertyValid(QStringLiteral("DepthTransducer"), false);
        pw->depthChanged(5.0, true);
        QCOMPARE(pw->calculatedValue(), 544);
    }

    void masterSwitch()
    {
        AutoFunctionsFixture f;
        JunctionBoxSettings::options()->setPulseWidthAutoFunction(1);
        JunctionBoxSettings::options()->setAutoFunctions(1);
        const int power = f.transducer(1)->getPowerPercentage();
        const int pulse = f.transducer(1)->getSensorPulseWidth();
        f.clearRecords();
        f.transducer(1)->setRange(2);
        f.autoSetup()->getFreq50kSetup()->setPulseWidth1(900);
        QCOMPARE(f.transducer(1)->getPowerPercentage(), power);
        QCOMPARE(f.transducer(1)->getSensorPulseWidth(), pulse);
        QVERIFY(!f.publishedNames().contains("SensorPulseWidth"));

        // Switching on applies every function for the present range at once.
        JunctionBoxSettings::options()->setAutoFunctions(0);
        QCOMPARE(f.transducer(1)->getSensorPulseWidth(), f.container->getPulseWidthAutoFunction(1)->valueAt(20.0f));
        QCOMPARE(f.transducer(1)->getPowerPercentage(), f.autoSetup()->getFreq50kSetup()->getPowerAt20m());
    }

    // The frequency record follows the transducer's frequency, also when the
    // frequency is written again unchanged; the part number only on change.
    void frequencyRecordIsExchanged()
    {
        AutoFunctionsFixture f;
        f.transducer(1)->setRange(4);
        QCOMPARE(f.transducer(1)->getSensorPulseWidth(), 544); // 50 kHz line
        f.transducer(1)->setSensorFrequency(0);                 // 200 kHz
        QCOMPARE(f.transducer(1)->getSensorPulseWidth(), 635);
        f.autoSetup()->getFreq50kSetup()->setPulseWidth1(1000); // old record: let go
        QCOMPARE(f.transducer(1)->getSensorPulseWidth(), 635);
        f.transducer(1)->setSensorFrequency(0);                 // unchanged: still one connection
        f.clearRecords();
        f.autoSetup()->getFreq200k210kSetup()->setPulseWidth1(400);
        QCOMPARE(f.publishedNames().count("SensorPulseWidth"), 1);
        f.clearRecords();
        f.transducer(1)->setPartNumber(f.transducer(1)->getPartNumber());
        QVERIFY(!f.publishedNames().contains("SensorPulseWidth"));
    }
};

ES_TEST_JUNCTIONBOX(AutoFunctionsFrameworkTest)
#include "autofunctionsframeworktest.moc"
