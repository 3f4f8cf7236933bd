/*
 * Tests NoiseSelfTest, which takes one channel's transducer through three phases of pings and
 * stores a verdict in a results record. It also tests ChannelNoiseSelfTest, which runs a low and
 * then a high frequency test, and the data sender's handling of the NoiseSelfTest diagnostics
 * switch. Each phase takes thirteen pings through addValues: three to settle and ten measured.
 * Settings are reset before and after every case, and the data sender cases ping through
 * DataSenderFixture and watch the transducer settings the test changes and later restores.
 */
#include "datasenderfixture.h"
#include "testregistry.h"

#include "processing/channelnoiseselftest.h"
#include "processing/noiseselftest.h"
#include "settings/esdiagnosticssetup.h"
#include "settings/esoptionssetup.h"
#include "settings/noiseselftestcontainer.h"
#include "settings/noiseselftestresults.h"

#include <QSignalSpy>
#include <QTest>

namespace {
ESSetup* setup()
{
    return ESDataClass::instance()->getESSetup();
}
ESOptionsSetup* options()
{
    return setup()->getSetupSetup()->getOptionsSetup();
}
NoiseSelfTestResults* resultsCh1(bool high = false)
{
    NoiseSelfTestContainer* c = setup()->getNoiseSelfTest();
    return high ? c->getNoiseTestResultsCh1FreqHigh() : c->getNoiseTestResultsCh1FreqLow();
}

// A snapshot of the four values a phase sets, compared as a whole so one check covers a phase's
// settings.
struct PhaseSettings
{
    int combinedGain;
    int power;
    int range;
    int autoFunctions;
    bool operator==(const PhaseSettings& o) const
    {
        return combinedGain == o.combinedGain && power == o.power && range == o.range && autoFunctions == o.autoFunctions;
    }
};

PhaseSettings current(EsTransducerSetup* t)
{
    return {t->getCombinedGain(), t->getPowerPercentage(), t->getRange(), options()->getAutoFunctions()};
}

// Feeds one phase: three settling pings and ten measured ones.
void feedPhase(NoiseSelfTest& test, const QList<int>& filteredPeaks, float noise = 1.0f)
{
    // The settling pings carry values far from the measured ones, so stored figures such as
    // NoiseMin=3.00 show whether they were left out.
    for (int i = 0; i < 3; ++i)
        test.addValues(999.0f, 999.0f, 99999, 99999);
    for (int i = 0; i < 10; ++i)
        test.addValues(noise + float(i), 2.0f * noise, filteredPeaks.value(i), filteredPeaks.value(i) + 1);
}
}

// The noise self-test of one channel and its coordination by the data sender.
class NoiseSelfTestTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { DataSenderFixture::resetSettings(); }
    void cleanup() { DataSenderFixture::resetSettings(); }

    void phasesSetTheTransducerAndStoreResults()
    {
        EsTransducerSetup* transducer = DataSenderFixture::transducerSetup(0);
        NoiseSelfTest test(1, transducer, options(), resultsCh1());
        QSignalSpy finished(&test, &NoiseSelfTest::testFinished);
        test.startTests();
        QVERIFY(test.isTestRunning());
        // Starting sets gain 11, power 0, range 12 and auto functions 1 before any ping arrives.
        QVERIFY(current(transducer) == (PhaseSettings{11, 0, 12, 1}));
        for (int i = 0; i < 12; ++i)
            test.addValues(1.0f, 1.0f, 10, 10);
        QVERIFY(current(transducer) == (PhaseSettings{11, 0, 12, 1})); // ping 13 ends the phase
        test.addValues(1.0f, 1.0f, 10, 10);
        QVERIFY(current(transducer) == (PhaseSettings{11, 100, 12, 1}));
        // Phase two: noise 3 + i for i from 0 to 9 gives the stored 3 to 12, and its peaks have
        // median 10, or 11 raw.
        feedPhase(test, {10, 10, 10, 10, 10, 10, 10, 10, 10, 60}, 3.0f);
        QVERIFY(current(transducer) == (PhaseSettings{0, 100, 12, 1}));
        QCOMPARE(finished.count(), 0);
        feedPhase(test, {20, 20, 20, 20, 20, 20, 20, 20, 20, 20});
        QCOMPARE(finished.count(), 1);
        // testFinished carries false for a run that completed and true for a cancelled one.
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QVERIFY(!test.isTestRunning());

        // Status 0 is a pass; the Gain12 figures take phase two's 10 and 11, Gain1 phase three's
        // 20, and the external range of 1.0 comes from phase one's constant noise.
        NoiseSelfTestResults* r = resultsCh1();
        QCOMPARE(r->getTestStatus(), 0);
        QCOMPARE(r->getFilteredInternalNoiseGain12(), 10);
        QCOMPARE(r->getRawInternalNoiseGain12(), 11);
        QCOMPARE(r->getFilteredInternalNoiseGain1(), 20);
        QCOMPARE(r->getExternalNoiseMin(), 1.0);
        QCOMPARE(r->getExternalNoiseMax(), 1.0);
        QCOMPARE(r->getInternalNoiseMin(), 3.0);
        QCOMPARE(r->getInternalNoiseFormattedResult(), QString("3.00/12.00/8.00/6.00"));
        // The date text is two digits, a three-letter month and two digits, then a bracketed time,
        // all joined by underscores.
        QVERIFY(QRegularExpression("^\\d\\d_[A-Z][a-z]{2}_\\d\\d_\\(\\d\\d:\\d\\d:\\d\\d\\)$")
                    .match(r->getTestDateTime()).hasMatch());
        const QString log = test.getStringForLogging();
        QVERIFY(log.startsWith("Ch 1, Freq 50kHz, Internal test, "));
        QVERIFY(log.contains(">> NoiseMin=3.00, NoiseMax=12.00, NoiseAvg=8.00, NoisePeakMin=6.00, NoisePeakMax=6.00, "
                             "NoisePeakAvg=6.00;  ||  Ch 1, Freq 50kHz, External test, "));
    }

    void verdictComparesMedianWithQuietestPair_data()
    {
        QTest::addColumn<QList<int>>("peaks");
        QTest::addColumn<int>("status");
        // Status 1 is a failure; the rows probe the five-times limit: median 10 against 10 passes
        // despite one 60, 40 against a quiet pair of 2 fails, 49 against 10 passes and 50 against
        // 10 fails.
        QTest::newRow("one loud ping passes") << QList<int>{10, 10, 10, 10, 10, 10, 10, 10, 10, 60} << 0;
        QTest::newRow("loud after a quiet pair fails") << QList<int>{2, 2, 40, 40, 40, 40, 40, 40, 40, 40} << 1;
        QTest::newRow("just below five times passes") << QList<int>{10, 10, 49, 49, 49, 49, 49, 49, 49, 49} << 0;
        QTest::newRow("five times fails") << QList<int>{10, 10, 50, 50, 50, 50, 50, 50, 50, 50} << 1;
    }
    void verdictComparesMedianWithQuietestPair()
    {
        QFETCH(QList<int>, peaks);
        QFETCH(int, status);
        NoiseSelfTest test(1, DataSenderFixture::transducerSetup(0), options(), resultsCh1());
        test.startTests();
        // Only the middle phase varies; the first and last stay at peak 1, so each row's status
        // depends on its peaks.
        feedPhase(test, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
        feedPhase(test, peaks);
        feedPhase(test, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
        QCOMPARE(resultsCh1()->getTestStatus(), status);
    }

    void cancelLeavesTheStoredResults()
    {
        // A marker date written before the run shows that a cancelled test stores nothing.
        resultsCh1()->setTestDateTime("earlier");
        NoiseSelfTest test(1, DataSenderFixture::transducerSetup(0), options(), resultsCh1());
        QSignalSpy finished(&test, &NoiseSelfTest::testFinished);
        test.startTests();
        feedPhase(test, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
        test.cancelTests();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        QVERIFY(!test.isTestRunning());
        QCOMPARE(resultsCh1()->getTestDateTime(), QString("earlier"));
    }

    void singleFrequencyRunsOnlyTheLowTest()
    {
        EsTransducerSetup* transducer = DataSenderFixture::transducerSetup(0);
        // With equal low and high frequencies the channel runs the low test only, and at start it
        // marks the high record Not_Tested with status 1.
        transducer->setSensorFrequencyLow(1);
        transducer->setSensorFrequencyHigh(1);
        resultsCh1(true)->setTestStatus(0);
        resultsCh1(true)->setTestDateTime("earlier");
        NoiseSelfTest low(1, transducer, options(), resultsCh1());
        NoiseSelfTest high(1, transducer, options(), resultsCh1(true));
        ChannelNoiseSelfTest channel(&low, &high, transducer, options());
        QSignalSpy finished(&channel, &ChannelNoiseSelfTest::testFinished);
        channel.startTests();
        QCOMPARE(resultsCh1(true)->getTestDateTime(), QString("Not_Tested"));
        QCOMPARE(resultsCh1(true)->getTestStatus(), 1);
        for (int phase = 0; phase < 3; ++phase)
            feedPhase(*channel.currentTest(), {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
        QCOMPARE(finished.count(), 1);
        QCOMPARE(channel.currentTest(), &low);
        // One test gives a single-line log; with two tests, as in the next case, the lines are
        // joined by one newline.
        QVERIFY(!channel.getStringForLogging().contains('\n'));
    }

    void twoFrequenciesRunLowThenHigh()
    {
        EsTransducerSetup* transducer = DataSenderFixture::transducerSetup(0);
        // Low 1 and high 0: the channel starts at frequency 1, switches to 0 for the high test
        // after three phases, and each results record keeps its own frequency.
        transducer->setSensorFrequencyLow(1);
        transducer->setSensorFrequencyHigh(0);
        NoiseSelfTest low(1, transducer, options(), resultsCh1());
        NoiseSelfTest high(1, transducer, options(), resultsCh1(true));
        ChannelNoiseSelfTest channel(&low, &high, transducer, options());
        QSignalSpy finished(&channel, &ChannelNoiseSelfTest::testFinished);
        channel.startTests();
        QCOMPARE(transducer->getSensorFrequency(), 1);
        for (int phase = 0; phase < 3; ++phase)
            feedPhase(*channel.currentTest(), {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
        QCOMPARE(channel.currentTest(), &high);
        QCOMPARE(transducer->getSensorFrequency(), 0);
        QCOMPARE(finished.count(), 0);
        for (int phase = 0; phase < 3; ++phase)
            feedPhase(*channel.currentTest(), {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
        QCOMPARE(finished.count(), 1);
        QCOMPARE(resultsCh1(true)->getSensorFrequency(), 0);
        QCOMPARE(resultsCh1()->getSensorFrequency(), 1);
        QCOMPARE(channel.getStringForLogging().count('\n'), 1);
    }

    void runningWithPingingOffReturnsToStart()
    {
        DataSenderFixture f;
        // Both PingingOn settings at 1 is the pinging-off case: the switch drops back to 0 and
        // neither channel test starts.
        f.testScreen()->setCh1PingingOn(1);
        f.testScreen()->setCh2PingingOn(1);
        ESDiagnosticsSetup* diagnostics = setup()->getDiagnosticsSetup();
        diagnostics->setNoiseSelfTest(1);
        QCOMPARE(diagnostics->getNoiseSelfTest(), 0);
        QVERIFY(!f.sender->channelNoiseSelfTest(0)->isTestRunning());
        QVERIFY(!f.sender->channelNoiseSelfTest(1)->isTestRunning());
    }

    // A running test takes the pings of its channel; no depth is measured on
    // either channel; the detection power stays the one before the test.
    void pingsFeedTheRunningTest()
    {
        DataSenderFixture f;
        f.testScreen()->setCh1PingingOn(0);
        f.testScreen()->setCh2PingingOn(1);
        f.testScreen()->setSensorMute(1);
        EsTransducerSetup* transducer = f.transducerSetup(0);
        transducer->setPowerPercentage(40);
        transducer->setSensorFrequencyLow(1);
        transducer->setSensorFrequencyHigh(1);
        // One ping before the test records the SNR power correction, and every ping during the
        // test must keep exactly that value.
        f.ping(std::vector<unsigned short>(2500, 300), 0);
        const float correction = f.record(0).snrPowerCorrection();
        setup()->getDiagnosticsSetup()->setNoiseSelfTest(1);
        QVERIFY(f.sender->channelNoiseSelfTest(0)->isTestRunning());
        QVERIFY(!f.sender->channelNoiseSelfTest(1)->isTestRunning());
        // Starting sets power 0 for phase one; the 40 set before the test comes back when it ends.
        QCOMPARE(transducer->getPowerPercentage(), 0);

        QSignalSpy results(f.sender.get(), &ES_dataSender::noiseSelfTestResult);
        for (int i = 0; i < 39; ++i) {
            f.ping(std::vector<unsigned short>(2500, 300), i % 2);
            // While a channel test runs, both channels report depth -100 and invalid depth values.
            QCOMPARE(f.record(i % 2).depthValues().getTransducerDpt(), -100.0f);
            QVERIFY(!f.record(i % 2).depthValues().isValid());
            QCOMPARE(f.record(i % 2).snrPowerCorrection(), correction);
        }
        // 39 pings alternate: channel 1 had 20, one phase and a half
        QVERIFY(f.sender->channelNoiseSelfTest(0)->isTestRunning());
        // 20 + 19 = 39 channel-1 pings, three phases of 13, end the test.
        for (int i = 0; i < 19; ++i)
            f.ping(std::vector<unsigned short>(2500, 300), 0);
        QVERIFY(!f.sender->channelNoiseSelfTest(0)->isTestRunning());
        QCOMPARE(results.count(), 2);
        QVERIFY(results.at(0).at(0).toString().startsWith("Ch 1, Freq 50kHz, Internal test"));
        QCOMPARE(transducer->getPowerPercentage(), 40); // restored
        QCOMPARE(setup()->getDiagnosticsSetup()->getNoiseSelfTest(), 0);
        QVERIFY(f.sender->filteredGainNoiseMap(0).value(Frequency50kHz).contains(5));
    }

    // A test whose channel stops pinging ends at once, cancelled, instead of
    // waiting for pings that never come.
    void aTestWithoutPingsEnds_data()
    {
        QTest::addColumn<bool>("transceiverLost");
        QTest::newRow("pinging switched off") << false;
        QTest::newRow("transceiver lost") << true;
    }
    void aTestWithoutPingsEnds()
    {
        QFETCH(bool, transceiverLost);
        DataSenderFixture f;
        f.testScreen()->setCh1PingingOn(0);
        f.testScreen()->setCh2PingingOn(1);
        f.testScreen()->setSensorMute(1);
        f.transducerSetup(0)->setPowerPercentage(40);
        ESDiagnosticsSetup* diagnostics = setup()->getDiagnosticsSetup();
        diagnostics->setNoiseSelfTest(1);
        QVERIFY(f.sender->channelNoiseSelfTest(0)->isTestRunning());
        QSignalSpy results(f.sender.get(), &ES_dataSender::noiseSelfTestResult);
        for (int i = 0; i < 5; ++i)
            f.ping(std::vector<unsigned short>(2500, 300), 0);
        if (transceiverLost) {
            // The lost-transceiver row reports sixteen communication problems; in both rows the
            // test ends cancelled, the switch returns to 0, power 40 comes back and no result is
            // emitted.
            for (int i = 0; i < 16; ++i)
                f.sender->sensorCommunicationProblem();
        } else {
            // Setting Ch1PingingOn to 1 in the middle of the run is the pinging-off row.
            f.testScreen()->setCh1PingingOn(1);
        }
        QVERIFY(!f.sender->channelNoiseSelfTest(0)->isTestRunning());
        QCOMPARE(diagnostics->getNoiseSelfTest(), 0);
        QCOMPARE(f.transducerSetup(0)->getPowerPercentage(), 40);
        QCOMPARE(results.count(), 0);
    }

    void cancelRestoresBothChannelsAndKeepsTheMaps()
    {
        DataSenderFixture f;
        f.testScreen()->setCh1PingingOn(0);
        f.testScreen()->setCh2PingingOn(0);
        f.testScreen()->setSensorMute(1);
        f.transducerSetup(0)->setRange(4);
        f.transducerSetup(1)->setRange(6);
        const ES_dataSender::GainNoiseMap before = f.sender->rawGainNoiseMap(0);
        QSignalSpy results(f.sender.get(), &ES_dataSender::noiseSelfTestResult);
        ESDiagnosticsSetup* diagnostics = setup()->getDiagnosticsSetup();
        diagnostics->setNoiseSelfTest(1);
        // Starting the test sets range 12 on both channels; switching it off after eight pings
        // restores 4 and 6, emits no result and leaves the raw gain-noise map unchanged.
        QCOMPARE(f.transducerSetup(0)->getRange(), 12);
        QCOMPARE(f.transducerSetup(1)->getRange(), 12);
        for (int i = 0; i < 8; ++i)
            f.ping(std::vector<unsigned short>(2500, 300), i % 2);
        diagnostics->setNoiseSelfTest(0);
        QVERIFY(!f.sender->channelNoiseSelfTest(0)->isTestRunning());
        QVERIFY(!f.sender->channelNoiseSelfTest(1)->isTestRunning());
        QCOMPARE(f.transducerSetup(0)->getRange(), 4);
        QCOMPARE(f.transducerSetup(1)->getRange(), 6);
        QCOMPARE(results.count(), 0);
        QVERIFY(f.sender->rawGainNoiseMap(0) == before);
    }
};

ES_TEST_JUNCTIONBOX(NoiseSelfTestTest)
#include "noiseselftesttest.moc"
