/*
 * Checks how NoiseSelfTestContainer::calculateNoiseStatus turns a channel's low and high frequency
 * noise results into one verdict string in NoiseResultCH1 or NoiseResultCH2. Per the rows, the
 * largest of the four averages decides: below 20 is Good, from 20 up to but not including 40 is
 * Poor, 40 and above is Bad. The verdict is followed by the test time of the result that holds the
 * largest average, with ties going to the low result. That time is rewritten from
 * "yy_Mon_dd_(hh:mm:ss)" to "dd.Mon.yyyy hh:mm:ss". All-zero averages give "-/- " when the time
 * they point to is untested or empty, and the other tests cover construction, channels other than
 * 1 and 2, and the default pass.
 */
#include "settings/noiseselftestcontainer.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>

class NoiseVerdictTest : public QObject
{
    Q_OBJECT
private slots:
    void verdict_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QList<double>>("averages"); // low external, low internal, high external, high internal
        QTest::addColumn<QString>("lowTime");
        QTest::addColumn<QString>("highTime");
        QTest::addColumn<QString>("expected");
        // Two-digit years: 17 becomes 2017, and the rows below map 99 to 2099 and 00 to 2000.
        const QString low = "17_Mar_04_(08:15:00)";
        const QString high = "17_Mar_05_(12:30:00)";
        // 25, in the high external average, is largest and lies in the Poor band, so the high time
        // follows.
        QTest::newRow("largest at high frequency, poor") << 1 << QList<double>{12.5, 3, 25, 7} << low << high
                                                         << "Poor 05.Mar.2017 12:30:00";
        QTest::newRow("largest at low frequency, good") << 1 << QList<double>{12.5, 3, 2, 7} << low << high
                                                        << "Good 04.Mar.2017 08:15:00";
        // The low and high results both have 30; the verdict takes the low result's time.
        QTest::newRow("tie takes the low time") << 1 << QList<double>{30, 1, 30, 1} << low << high
                                                << "Poor 04.Mar.2017 08:15:00";
        QTest::newRow("just below 20 is good") << 1 << QList<double>{19.99, 0, 0, 0} << low << high
                                               << "Good 04.Mar.2017 08:15:00";
        QTest::newRow("exactly 20 is poor") << 1 << QList<double>{0, 20, 0, 0} << low << high
                                            << "Poor 04.Mar.2017 08:15:00";
        QTest::newRow("exactly 40 is bad") << 1 << QList<double>{0, 0, 0, 40} << low << high
                                           << "Bad 05.Mar.2017 12:30:00";
        // The trailing space stays when no time is written.
        QTest::newRow("all zero, untested") << 1 << QList<double>{0, 0, 0, 0} << "Not_Tested" << "Not_Tested"
                                            << "-/- ";
        QTest::newRow("no test time at all is untested, not good") << 1 << QList<double>{0, 0, 0, 0} << ""
                                                                   << "" << "-/- ";
        // With all zeros the low result counts as largest; its Not_Tested makes the verdict
        // untested even though the high result has a time.
        QTest::newRow("high tested, low not: zeros point to the low test") << 1 << QList<double>{0, 0, 0, 0}
                                                                           << "Not_Tested" << high << "-/- ";
        // A time not in the yy_Mon_dd form still gives a verdict, with nothing after the space.
        QTest::newRow("time in another form: verdict without time") << 1 << QList<double>{5, 0, 0, 0}
                                                                    << "2017-03-04" << high << "Good ";
        QTest::newRow("channel 2") << 2 << QList<double>{50, 0, 0, 0} << "99_Dec_31_(23:59:59)" << high
                                   << "Bad 31.Dec.2099 23:59:59";
        // 29 February is accepted because 00 is read as 2000, a leap year.
        QTest::newRow("leap day of 2000") << 2 << QList<double>{1, 0, 0, 0} << "00_Feb_29_(00:00:00)" << high
                                          << "Good 29.Feb.2000 00:00:00";
    }
    void verdict()
    {
        QFETCH(int, channel);
        QFETCH(QList<double>, averages);
        QFETCH(QString, lowTime);
        QFETCH(QString, highTime);
        QFETCH(QString, expected);

        NoiseSelfTestContainer noise(nullptr, "NoiseSelfTest");
        // Any channel other than 1 takes the channel 2 results; the container keeps ownership of
        // the pointers.
        NoiseSelfTestResults* lowResults =
            channel == 1 ? noise.getNoiseTestResultsCh1FreqLow() : noise.getNoiseTestResultsCh2FreqLow();
        NoiseSelfTestResults* highResults =
            channel == 1 ? noise.getNoiseTestResultsCh1FreqHigh() : noise.getNoiseTestResultsCh2FreqHigh();
        lowResults->setExternalNoiseAvg(averages.at(0));
        lowResults->setInternalNoiseAvg(averages.at(1));
        highResults->setExternalNoiseAvg(averages.at(2));
        highResults->setInternalNoiseAvg(averages.at(3));
        lowResults->setTestDateTime(lowTime);
        highResults->setTestDateTime(highTime);

        const char* property = channel == 1 ? "NoiseResultCH1" : "NoiseResultCH2";
        // The property is made invalid first, so the check below shows that the computation marks
        // it valid again.
        noise.setPropertyValid(property, false);
        noise.calculateNoiseStatus(channel);
        QCOMPARE(noise.property(property).toString(), expected);
        QVERIFY(noise.propertyIsValid(property));
    }

    // Freshly built, no channel has results: the constructor's verdict for
    // channel 1 says so, channel 2 waits for its first computation.
    void constructionVerdict()
    {
        NoiseSelfTestContainer noise(nullptr, "NoiseSelfTest");
        // The constructor computes only channel 1, giving the untested verdict; channel 2 stays
        // empty.
        QCOMPARE(noise.getNoiseResultCH1(), QString("-/- "));
        QCOMPARE(noise.getNoiseResultCH2(), QString());
    }

    void otherChannelsStoreNothing()
    {
        NoiseSelfTestContainer noise(nullptr, "NoiseSelfTest");
        QSignalSpy first(&noise, &NoiseSelfTestContainer::NoiseResultCH1Changed);
        QSignalSpy second(&noise, &NoiseSelfTestContainer::NoiseResultCH2Changed);
        // Channels 3 and 0 are outside 1 and 2: neither verdict changes or signals.
        noise.calculateNoiseStatus(3);
        noise.calculateNoiseStatus(0);
        QCOMPARE(first.count() + second.count(), 0);
        QCOMPARE(noise.getNoiseResultCH2(), QString());
    }

    // The default pass fills the results but leaves the verdicts alone.
    void defaultPassKeepsVerdicts()
    {
        NoiseSelfTestContainer noise(nullptr, "NoiseSelfTest");
        noise.setNoiseResultCH2("Bad 05.Mar.2017 12:30:00");
        // Resets the results' times to Not_Tested, as checked below, but keeps the stored verdict.
        noise.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        QCOMPARE(noise.getNoiseResultCH2(), QString("Bad 05.Mar.2017 12:30:00"));
        QCOMPARE(noise.getNoiseTestResultsCh2FreqHigh()->getTestDateTime(), QString("Not_Tested"));
    }
};

ES_TEST(NoiseVerdictTest)
#include "noiseverdicttest.moc"
