/*
 * Tests of ES_dataSender's per-ping chain through DataSenderFixture. Synthetic or flat pings are
 * fed to a channel, then the test checks the channel's record, its echo, the bottom detector's
 * state or the signals the sender emits. Settings are changed through the ESDataClass singleton
 * before the pings that should see them. Some checks call the sender's static helpers or its
 * noise-map methods directly. Each slot builds a fresh fixture. Most tests ping at the fixture's
 * own resolution of 4 cm a sample over 100 m, where sample 1000 lies at 40 m.
 */
#include "datasenderfixture.h"
#include "syntheticping.h"
#include "testregistry.h"

#include "settings/esdiagnosticssetup.h"
#include "settings/noiseselftestcontainer.h"
#include "settings/noiseselftestresults.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// Every sample is at one level; the default of 2500 samples is a whole ping.
std::vector<unsigned short> flatPing(unsigned short level, int size = 2500)
{
    return std::vector<unsigned short>(std::size_t(size), level);
}

// A bottom of -1 gives a ping with no echo, as in aBottomWithoutItsEchoIsNoDepth.
std::vector<unsigned short> bottomPing(SyntheticPing::Generator& generator, int bottom)
{
    SyntheticPing::Shape shape;
    shape.bottom = bottom;
    shape.snrDb = 30.0;
    return generator.make(shape);
}

// What the chain left of seeded pings over a 40 m floor whose echo and
// transmission saturate the board at `top`.
struct SaturatedPings
{
    // Twelve pings let detection settle. The first 40 samples (the transmission) and the 12
    // samples from the echo at sample 1000 are set to `top`, so two objects built with different
    // tops can be compared field by field.
    explicit SaturatedPings(unsigned short top)
    {
        DataSenderFixture f;
        SyntheticPing::Generator generator(19);
        for (int i = 0; i < 12; ++i) {
            std::vector<unsigned short> samples = bottomPing(generator, 1000);
            std::fill(samples.begin(), samples.begin() + 40, top);
            std::fill(samples.begin() + 1000, samples.begin() + 1012, top);
            f.ping(samples, 0);
        }
        echo = f.echo(0);
        filtered = f.record(0).filteredMeasurementVector();
        noise = f.record(0).calculatedNoiseLevel();
        depth = f.record(0).depthValues().getTransducerDpt();
        valid = f.record(0).depthValues().isValid();
    }
    std::vector<unsigned int> echo;
    std::vector<unsigned short> filtered;
    int noise = 0;
    float depth = 0.0f;
    bool valid = false;
};
}

// The per-ping chain: what one ping leaves in its channel's record.
class DataSenderChainTest : public QObject
{
    Q_OBJECT
private slots:
    // Each channel keeps its own record: a ping of the other channel never
    // overwrites the depth of the first.
    void eachChannelKeepsItsOwnRecord()
    {
        DataSenderFixture f;
        // A draft of 2.0 and an offset of 0.5 give keel = transducer − 0.5 and surface =
        // transducer + 2.0 − 0.5, as checked below.
        f.transducerSetup(0)->setDraft(2.0);
        f.transducerSetup(0)->setOffset(0.5);
        SyntheticPing::Generator generator(7);
        for (int i = 0; i < 12; ++i)
            f.ping(bottomPing(generator, 1000), 0);

        const Es_chanelMeasurementData& first = f.record(0);
        const DepthValues depth = first.depthValues();
        QVERIFY(depth.isValid());
        QVERIFY(std::fabs(depth.getTransducerDpt() - 40.0f) < 0.3f); // sample 1000 at 4 cm
        // The transducer depth is a whole number of decimetres.
        QCOMPARE(std::round(depth.getTransducerDpt() * 10.0f), depth.getTransducerDpt() * 10.0f);
        QCOMPARE(depth.getKeelDpt(), depth.getTransducerDpt() - 0.5f);
        QCOMPARE(depth.getSurfaceDpt(), depth.getTransducerDpt() + 2.0f - 0.5f);
        QCOMPARE(f.echo(0).size(), std::size_t(2500));
        QCOMPARE(first.filteredMeasurementVector().size(), std::size_t(2500));
        // At 4 cm, 100 m is 2500 samples; every fifth of them gives 500 bytes.
        QCOMPARE(first.getReducedMeasurementData().size(), 500); // 100 m at 4 cm: every fifth sample
        QCOMPARE(first.range(), 100.0f);
        QCOMPARE(first.noiseRms(), 50.0f);
        QVERIFY(first.receivedTimeStamp() != "-/-");
        QVERIFY(f.sender->isBottomDetected(0));

        // Channel 1 pings over sample 600, which is 24 m at 4 cm. Channel 0's depth must stay as
        // it was.
        for (int i = 0; i < 12; ++i)
            f.ping(bottomPing(generator, 600), 1);
        QVERIFY(f.record(1).depthValues().isValid());
        QVERIFY(std::fabs(f.record(1).depthValues().getTransducerDpt() - 24.0f) < 0.3f);
        QCOMPARE(f.record(0).depthValues().getTransducerDpt(), depth.getTransducerDpt());
        QVERIFY(f.record(0).depthValues().isValid());
    }

    // The echo goes (aerated water, a lost bottom): the detector keeps its
    // track for a few pings, but the record holds no depth from the first
    // ping without the echo, so the publisher never repeats the old bottom.
    void aBottomWithoutItsEchoIsNoDepth()
    {
        DataSenderFixture f;
        SyntheticPing::Generator generator(11);
        for (int i = 0; i < 12; ++i)
            f.ping(bottomPing(generator, 1000), 0);
        QVERIFY(f.record(0).depthValues().isValid());
        // Each of the six pings without an echo must leave the depth invalid, not just the last
        // one.
        for (int i = 0; i < 6; ++i) {
            f.ping(bottomPing(generator, -1), 0);
            QVERIFY2(!f.record(0).depthValues().isValid(), qPrintable(QStringLiteral("ping %1 without echo").arg(i)));
        }
    }

    // A board whose converter gives its full scale (65535) sends what one
    // whose receiver saturates at 65278 would: the chain holds such samples
    // at 65278 and makes of them what it makes of the held ones.
    void fullScaleSamplesAreHeldAtTheTop()
    {
        // Held at 65278, the echo still gives a valid depth within 0.3 m of 40 m.
        const SaturatedPings held(65278);
        QVERIFY(held.valid);
        QVERIFY(std::fabs(held.depth - 40.0f) < 0.3f);
        const SaturatedPings fullScale(65535);
        QCOMPARE(fullScale.valid, held.valid);
        QCOMPARE(fullScale.depth, held.depth);
        QCOMPARE(fullScale.noise, held.noise);
        QVERIFY(fullScale.echo == held.echo);
        QVERIFY(fullScale.filtered == held.filtered);
        // The records do tell a top one count under apart.
        QVERIFY(SaturatedPings(65277).echo != held.echo);
    }

    void samplesAreClampedAndMarkersKept()
    {
        std::vector<unsigned int> v{0, 5, 0xFFFFFFFFu, 70000};
        // A gain of 3 gives 5 → 15 and 70000 → 210000, with no 16-bit cap here. Both 0 and the
        // marker 0xFFFFFFFF stay as they are.
        ES_dataSender::multiplyWithSoftwareGain(v, 3);
        QCOMPARE(v, (std::vector<unsigned int>{0, 15, 0xFFFFFFFFu, 210000}));
        std::vector<unsigned int> w{0, 0, 10, 0xFFFFFFFFu, 3};
        // An offset of 2 gives 10 → 8 and 3 → 1. Zeros stay at 0 and the marker is kept.
        ES_dataSender::removeMeasurementOffset(w, 2);
        QCOMPARE(w, (std::vector<unsigned int>{0, 0, 8, 0xFFFFFFFFu, 1}));
        std::vector<unsigned int> zeros(4, 0);
        ES_dataSender::removeMeasurementOffset(zeros, 2);
        QCOMPARE(zeros, std::vector<unsigned int>(4, 0));
        QCOMPARE(ES_dataSender::getNonZeroMin({0, 0, 9, 4, 0}), 0u);
        QCOMPARE(ES_dataSender::getNonZeroMin({0, 9, 4, 7}), 4u);
    }

    // The self-test noise is looked up under the combined gain the ping was
    // taken with; with the software gain that is the channel's CombinedGain.
    void selfTestNoiseFollowsTheGain_data()
    {
        QTest::addColumn<int>("softwareGain");
        QTest::addColumn<int>("combinedGain");
        QTest::addColumn<int>("useResults");
        QTest::addColumn<int>("expectedIndex");
        QTest::addColumn<bool>("removedIsTest");
        // With a software gain of 1 the index is 1 even though the combined gain is 5. With
        // software gains of 3 and 6 the index is the combined gain (2, 3).
        QTest::newRow("sensor gain only") << 1 << 5 << 0 << 1 << true;
        QTest::newRow("software gain 3") << 3 << 2 << 0 << 2 << true;
        QTest::newRow("software gain 6") << 6 << 3 << 0 << 3 << true;
        QTest::newRow("results not used") << 3 << 2 << 1 << 2 << false;
    }
    void selfTestNoiseFollowsTheGain()
    {
        QFETCH(int, softwareGain);
        QFETCH(int, combinedGain);
        QFETCH(int, useResults);
        QFETCH(int, expectedIndex);
        QFETCH(bool, removedIsTest);
        DataSenderFixture f;
        NoiseSelfTestResults* results =
            ESDataClass::instance()->getESSetup()->getNoiseSelfTest()->getNoiseTestResultsCh1FreqLow();
        results->setSensorFrequency(0);
        // Self-test levels for gain 1 and gain 12 are set; updateGainNoiseMaps builds the
        // channel's gain maps from them.
        results->setFilteredInternalNoiseGain1(2000);
        results->setFilteredInternalNoiseGain12(60000);
        f.sender->updateGainNoiseMaps(0);
        f.transducerSetup(0)->setSoftwareGain(softwareGain);
        f.transducerSetup(0)->setCombinedGain_WithoutMarkSignal(combinedGain);
        // The software gain is written again after the combined gain, so the value of the row is
        // the last one written.
        f.transducerSetup(0)->setSoftwareGain(softwareGain);
        // With 0 the self-test level is the one removed; with 1 the computed level is used
        // instead, as the last row expects.
        ESDataClass::instance()->getESSetup()->getDiagnosticsSetup()->setUseSelfTestResults(useResults);

        f.ping(flatPing(100), 0);
        // The expected level comes from the filtered map at 200 kHz, at the row's index.
        const int expected = f.sender->filteredGainNoiseMap(0).value(Frequency200kHz).value(expectedIndex);
        QCOMPARE(f.record(0).testNoiseLevel(), expected);
        // The self-test level is above the level the chain computes from the flat ping, so the two
        // cases can be told apart.
        QVERIFY(expected > f.record(0).calculatedNoiseLevel());
        // The level removed is what detection and the statistics are given.
        QSignalSpy statistics(f.sender.get(), &ES_dataSender::signalProperties);
        f.sender->emitSignalProperties(0);
        const float removed = removedIsTest ? float(expected) : float(f.record(0).calculatedNoiseLevel());
        // noiseMin is 0.0197 times the level removed.
        QCOMPARE(statistics.at(0).at(1).value<SignalProperties>().noiseMin, 0.0197f * removed);
    }

    void gainNoiseMapIsAStraightLineOverTheGain_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("expected");
        QTest::newRow("gain 1") << 0 << 20;
        QTest::newRow("gain 2") << 1 << int(2000.0f + (1.0f - 157.0f) * 1980.0f / 156.75f);
        QTest::newRow("gain 80") << 9 << 1027;
        QTest::newRow("gain 12") << 11 << 2000;
    }
    void gainNoiseMapIsAStraightLineOverTheGain()
    {
        QFETCH(int, index);
        QFETCH(int, expected);
        // 78.625 lies 78.375 below 157, half of 156.75, so the value is 2000 − 990 = 1010.
        QCOMPARE(ES_dataSender::interpolatedGainNoise(20, 2000, 78.625f), 1010);
        DataSenderFixture f;
        NoiseSelfTestResults* results =
            ESDataClass::instance()->getESSetup()->getNoiseSelfTest()->getNoiseTestResultsCh2FreqLow();
        // Results of sensor frequency 1 are read below from the raw map under Frequency50kHz.
        results->setSensorFrequency(1);
        results->setRawInternalNoiseGain1(20);
        results->setRawInternalNoiseGain12(2000);
        f.sender->updateGainNoiseMaps(1);
        QCOMPARE(f.sender->rawGainNoiseMap(1).value(Frequency50kHz).value(index), expected);
    }

    // A lower power reaches detection at once, a higher one on the fourth ping.
    void powerChangesReachDetection()
    {
        DataSenderFixture f;
        EsTransducerSetup* transducer = f.transducerSetup(0);
        // At 50 % the correction is −10·log10(0.5) ≈ 3.01 dB and applies from the first ping.
        transducer->setPowerPercentage(50);
        f.ping(flatPing(100), 0);
        QCOMPARE(f.record(0).snrPowerCorrection(), -10.0f * std::log10(0.5f));
        transducer->setPowerPercentage(80);
        // After the rise to 80 %, three more pings keep the 50 % correction.
        for (int i = 1; i <= 3; ++i) {
            f.ping(flatPing(100), 0);
            QCOMPARE(f.record(0).snrPowerCorrection(), -10.0f * std::log10(0.5f));
        }
        // The fourth ping uses 80 %: ≈ 0.97 dB.
        f.ping(flatPing(100), 0);
        QCOMPARE(f.record(0).snrPowerCorrection(), -10.0f * std::log10(0.8f));
        transducer->setPowerPercentage(40);
        // A drop to 40 % applies at once: ≈ 3.98 dB.
        f.ping(flatPing(100), 0);
        QCOMPARE(f.record(0).snrPowerCorrection(), -10.0f * std::log10(0.4f));
    }

    // The search starts right behind the blanking only in the short ranges
    // (the factory setting): at 200 m it starts behind the ring-down, where a
    // rising ring-down under the time-varied gain is not taken for the bottom.
    // The serial transceiver never reports its range back; the range of the
    // transducer's own parameters is the one that counts.
    void searchStartsAtTheBlankingOnlyInShortRanges_data()
    {
        QTest::addColumn<int>("rangeIndex");
        QTest::addColumn<int>("start");
        QTest::newRow("10 m") << 1 << 19;
        QTest::newRow("200 m") << 6 << 25;
    }
    void searchStartsAtTheBlankingOnlyInShortRanges()
    {
        QFETCH(int, rangeIndex);
        QFETCH(int, start);
        DataSenderFixture f;
        ES_transducerMeasuringParameters* own = f.transceiver.measuring[0];
        // Blanking of 18 samples at 8 cm. At 10 m the search starts at 19, one sample behind it;
        // at 200 m it starts at 25.
        own->setStartingPositionOfSamples(18);
        DataSenderFixture::setResolution(own, 8, rangeIndex);
        for (int i = 0; i < 3; ++i)
            f.ping(flatPing(100), 0);
        QCOMPARE(BottomDetection::instance(1)->getStartingIndex(), start);
    }

    void fromFileUsesFixedSnrAndSkipsPingBookkeeping()
    {
        DataSenderFixture f;
        ESDiagnosticsSetup* diagnostics = ESDataClass::instance()->getESSetup()->getDiagnosticsSetup();
        f.transducerSetup(0)->setPowerPercentage(50);
        // With simulated depth 3, a ping gets a fixed minimum SNR of 20 and no power correction,
        // although the power is 50 %. No measurement time is added.
        diagnostics->setSimulateDepth(3);
        const int times = f.sender->frequencyWatcher()->measurementTimes().size();
        f.ping(flatPing(100), 0);
        QCOMPARE(f.record(0).minSnr(), 20.0f);
        QCOMPARE(f.record(0).snrPowerCorrection(), 0.0f);
        QCOMPARE(f.sender->frequencyWatcher()->measurementTimes().size(), times);
        diagnostics->setSimulateDepth(0);
        f.ping(flatPing(100), 0);
        // Back at 0, the minimum SNR is 37 and the ping adds one measurement time.
        QCOMPARE(f.record(0).minSnr(), 37.0f);
        QCOMPARE(f.sender->frequencyWatcher()->measurementTimes().size(), times + 1);
    }

    void samplesBeyondTheDepthLimitAreCleared()
    {
        DataSenderFixture f;
        DataSenderFixture::setResolution(f.transceiver.measuring[0], 20, 12);
        // At 20 cm a sample, a limit of 300 m is 30000 / 20 = 1500 samples. Samples from 1500 on
        // must be zero, while some of those before it are not.
        ESDataClass::instance()->getESSetup()->getDiagnosticsSetup()->setBottomDetectionMaxDepthTest(300.0);
        std::vector<unsigned short> ping(2500, 5000);
        std::fill(ping.begin(), ping.begin() + 600, 0); // a quiet start keeps the noise level at 0
        f.ping(ping, 0);
        const std::vector<unsigned int> echo = f.echo(0);
        QVERIFY(std::any_of(echo.begin() + 1000, echo.begin() + 1500, [](unsigned int s) { return s != 0; }));
        QVERIFY(std::all_of(echo.begin() + 1500, echo.end(), [](unsigned int s) { return s == 0; }));
    }

    void reducedEchoCoversTheRange_data()
    {
        QTest::addColumn<int>("resolution");
        QTest::addColumn<int>("rangeIndex");
        QTest::addColumn<int>("bytes");
        // 10 m at 1 cm is 1000 samples, step 2 → 500 bytes. 5 m is 500 samples, step 1 → 500. 50 m
        // at 4 cm is 1250 samples, step 2 → 625. A resolution of 0 gives no bytes.
        QTest::newRow("10 m at 1 cm: step 2") << 1 << 1 << 500;
        QTest::newRow("5 m at 1 cm: step 1") << 1 << 0 << 500;
        QTest::newRow("50 m at 4 cm: step 2") << 4 << 3 << 625;
        QTest::newRow("no resolution") << 0 << 1 << 0;
    }
    void reducedEchoCoversTheRange()
    {
        QFETCH(int, resolution);
        QFETCH(int, rangeIndex);
        QFETCH(int, bytes);
        DataSenderFixture f;
        DataSenderFixture::setResolution(f.transceiver.measuring[0], resolution, rangeIndex);
        f.ping(flatPing(100), 0);
        QCOMPARE(f.record(0).getReducedMeasurementData().size(), bytes);
    }

    void reducedEchoScalesByTheSnr()
    {
        DataSenderFixture f;
        DataSenderFixture::setResolution(f.transceiver.measuring[0], 1, 1); // 10 m: step 2
        f.ping(flatPing(100), 0);
        std::vector<unsigned int> echo(1000, 0);
        echo[0] = 8000;
        echo[2] = 40000;
        echo[4] = 0xFFFFFFFFu;
        echo[6] = 80;
        // At 43 dB: 8000 → 100, so 80 per count; 40000 → 500, held at 254; the marker → 255; 80 →
        // 1.
        f.sender->extractSignificantBytesFromEchoData(echo, 43.0f);
        const QByteArray reduced = f.record(0).getReducedMeasurementData();
        QCOMPARE(reduced.size(), 500);
        QCOMPARE(quint8(reduced[0]), quint8(100));
        QCOMPARE(quint8(reduced[1]), quint8(254));
        QCOMPARE(quint8(reduced[2]), quint8(255));
        QCOMPARE(quint8(reduced[3]), quint8(1));
        // At 20 dB less the scale is ten times finer, so sample 6 (80) gives 10.
        f.sender->extractSignificantBytesFromEchoData(echo, 23.0f); // 20 dB lower: ten times the level
        QCOMPARE(quint8(f.record(0).getReducedMeasurementData()[3]), quint8(10));
    }

    void voltageBytesLeaveWithEveryPing()
    {
        DataSenderFixture f;
        // Bytes 28 to 35 of the 5041-byte record hold 1 to 8. They leave as one
        // TKA100_voltageMeasurements signal with the next ping.
        QByteArray record(5041, '\0');
        for (int i = 0; i < 8; ++i)
            record[28 + i] = char(i + 1);
        f.sender->completeBinaryMeasurementReceived(record, 0);
        QSignalSpy voltages(f.sender.get(), &ES_dataSender::TKA100_voltageMeasurements);
        f.ping(flatPing(100), 0);
        QCOMPARE(voltages.count(), 1);
        QCOMPARE(voltages.at(0).at(0).toByteArray(), QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08"));
    }

    void pingOfAnUnknownTransducerIsDropped()
    {
        DataSenderFixture f;
        QSignalSpy voltages(f.sender.get(), &ES_dataSender::TKA100_voltageMeasurements);
        // Channels 2 and -1 lie outside the fixture's two channels; their pings emit nothing.
        f.ping(flatPing(100), 2);
        f.ping(flatPing(100), -1);
        QCOMPARE(voltages.count(), 0);
    }

    void invalidationClearsTheNamedChannel_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("firstValid");
        QTest::addColumn<bool>("secondValid");
        // The channel number counts from 1: channel 1 clears record 0, -1 clears both, and 3
        // clears neither.
        QTest::newRow("channel 1") << 1 << false << true;
        QTest::newRow("channel 2") << 2 << true << false;
        QTest::newRow("all") << -1 << false << false;
        QTest::newRow("no such channel") << 3 << true << true;
    }
    void invalidationClearsTheNamedChannel()
    {
        QFETCH(int, channel);
        QFETCH(bool, firstValid);
        QFETCH(bool, secondValid);
        DataSenderFixture f;
        // Source 0 with simulated depth 1 lets each timer tick store a valid simulated depth for
        // the channel selected on the test screen.
        ESDataClass::instance()->getESSetup()->getDiagnosticsSetup()->setSource(0);
        ESDataClass::instance()->getESSetup()->getDiagnosticsSetup()->setSimulateDepth(1);
        for (int index : {0, 1}) {
            f.testScreen()->setSensorChannelNumber(index);
            f.sender->sendingTimerTimeout(); // the simulated depth is stored in the published record
        }
        // Simulation is turned off before invalidating, so only the call below changes validity.
        ESDataClass::instance()->getESSetup()->getDiagnosticsSetup()->setSimulateDepth(0);
        f.sender->invalidateMeasurementData(channel);
        QCOMPARE(f.record(0).depthValues().isValid(), firstValid);
        QCOMPARE(f.record(1).depthValues().isValid(), secondValid);
    }
};

ES_TEST_JUNCTIONBOX(DataSenderChainTest)
#include "datasenderchaintest.moc"
