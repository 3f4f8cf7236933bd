#include "chaindetectionrate.h"
#include "diagnosticsdefaults.h"
#include "testabledetector.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>
#include <deque>

// Conditioning of a ping before the bottom search and refinement of the
// chosen bottom index.
class BottomRefinementTest : public QObject
{
    Q_OBJECT
private:
    ESDiagnosticsSetup* m_settings = nullptr;

private slots:
    void init() { m_settings = diagnosticsAtDefaults(); }
    void cleanup() { diagnosticsAtDefaults(); }

    void startingIndex_data()
    {
        QTest::addColumn<int>("strongUntil");
        QTest::addColumn<int>("resolution");
        QTest::addColumn<int>("startingIndex");
        QTest::newRow("strong throughout: stays at the floor of 25") << 500 << 5 << 25;
        QTest::newRow("behind the strong start") << 450 << 5 << 450;
        QTest::newRow("capped at fine resolution") << 450 << 1 << 300;
        QTest::newRow("cap applies up to 4 cm") << 450 << 4 << 300;
    }
    void startingIndex()
    {
        QFETCH(int, strongUntil);
        QFETCH(int, resolution);
        QFETCH(int, startingIndex);
        m_settings->setBottomDetectionMaxStartingIndexAtLowRange(300);
        std::vector<unsigned int> ping(500, 0);
        std::fill(ping.begin(), ping.begin() + strongUntil, 60000u);
        TestableDetector detector;
        detector.setBlankingDistanceInSamples(10);
        detector.setResolution(resolution);
        detector.calculateStartingIndex_usingSnr(ping, 8);
        QCOMPARE(detector.startingIndex(), startingIndex);
    }

    // A bottom just behind the transmit ring-down, which never fell below the
    // threshold in between: the search starts where the ring-down ended, not
    // behind the echo (200 before).
    void startingIndexStopsAtAnEchoBehindTheRingDown()
    {
        std::vector<unsigned int> ping(500, 0);
        std::fill(ping.begin(), ping.begin() + 100, 60000u);
        std::fill(ping.begin() + 100, ping.begin() + 120, 3000u);
        std::fill(ping.begin() + 120, ping.begin() + 200, 60000u);
        TestableDetector detector;
        detector.setBlankingDistanceInSamples(10);
        detector.setResolution(5);
        detector.calculateStartingIndex_usingSnr(ping, 8);
        QCOMPARE(detector.startingIndex(), 100);
    }

    // The ring-down ended inside the blanking (its area, which holds the
    // first sample behind it, is quiet) and the echo lies in the first window
    // behind it: the search starts right behind the blanking, not behind the
    // echo's tail.
    void startingIndexKeepsAnEchoInTheFirstWindow()
    {
        std::vector<unsigned int> ping(500, 0);
        std::fill(ping.begin() + 33, ping.begin() + 38, 60000u);
        std::fill(ping.begin() + 38, ping.begin() + 200, 20000u);
        TestableDetector detector;
        detector.setBlankingDistanceInSamples(30);
        detector.setResolution(5);
        detector.adjustBlankingAreaSignal(ping, 30);
        detector.calculateStartingIndex_usingSnr(ping, 8);
        QCOMPARE(detector.startingIndex(), 31);
    }

    // The filtered ping stays strong up to 200, so its signal alone puts the
    // start there. As received, a ring-down only falls: one that goes on
    // behind the blanking keeps the start behind it, while an echo rising
    // just behind a quiet blanking (a floor hidden by the filter's smear)
    // makes the search start right behind the blanking. Reverberation is
    // speckle around the level in front of the blanking: one ping's window
    // behind it 1.6 times that level, the others' weaker, is no echo. Nor does
    // an echo decide before the pings it is averaged over are kept: three for
    // the window, eight for the level in front.
    void startingIndexFromThePingAsReceived_data()
    {
        QTest::addColumn<QString>("received");
        QTest::addColumn<int>("startingIndex");
        QTest::newRow("ring-down going on behind the blanking") << "ring-down" << 200;
        QTest::newRow("echo rising just behind the blanking") << "echo" << 31;
        QTest::newRow("speckle of reverberation behind the blanking") << "speckle" << 200;
        QTest::newRow("echo in the only ping kept") << "one echo" << 200;
        QTest::newRow("echo in three pings, their levels in front too few") << "three echoes" << 200;
    }
    void startingIndexFromThePingAsReceived()
    {
        QFETCH(QString, received);
        QFETCH(int, startingIndex);
        // As received: 500, and `behind` from just behind the blanking to 60.
        const auto ping = [&](unsigned int behind) {
            std::vector<unsigned int> samples(500, 500);
            for (int i = 0; i < 500; ++i) {
                if (received == QLatin1String("ring-down"))
                    samples[std::size_t(i)] += static_cast<unsigned int>(60000.0 * std::exp(-i / 20.0));
                else if (i >= 33 && i < 60)
                    samples[std::size_t(i)] = behind;
            }
            return samples;
        };
        // As many pings as the level in front is taken over.
        std::deque<std::vector<unsigned int>> pings(8, ping(20000u));
        if (received == QLatin1String("speckle"))
            pings = {ping(400u), ping(400u), ping(400u), ping(400u), ping(400u), ping(400u), ping(400u), ping(800u)};
        else if (received == QLatin1String("one echo"))
            pings = {ping(20000u)};
        else if (received == QLatin1String("three echoes"))
            pings = {ping(20000u), ping(20000u), ping(20000u)};
        std::vector<unsigned int> filtered(500, 0);
        std::fill(filtered.begin(), filtered.begin() + 200, 60000u);
        TestableDetector detector;
        detector.setBlankingDistanceInSamples(30);
        detector.setResolution(5);
        detector.setReceivedPings(pings);
        detector.calculateStartingIndex_usingSnr(filtered, 8);
        QCOMPARE(detector.startingIndex(), startingIndex);
    }

    // The pings kept as received belong to one sampling and one transducer.
    // After eight with an echo just behind the blanking the search starts
    // there; a ping of another resolution, window length or blanking makes
    // them useless, and the search waits for three of the new sampling. The
    // other channel's pings, which share the detector, are kept apart.
    void startingIndexWaitsForPingsOfOneSampling_data()
    {
        QTest::addColumn<QString>("next");
        QTest::addColumn<int>("startingIndex");
        QTest::newRow("a ping of the same sampling") << "same" << 31;
        QTest::newRow("a ping of another resolution") << "resolution" << 200;
        QTest::newRow("a ping of another window length") << "window" << 200;
        QTest::newRow("a ping behind another blanking") << "blanking" << 200;
        QTest::newRow("the other channel's ping, searched on it") << "other channel" << 200;
        QTest::newRow("the other channel's ping, then this one's") << "channel back" << 31;
    }
    void startingIndexWaitsForPingsOfOneSampling()
    {
        QFETCH(QString, next);
        QFETCH(int, startingIndex);
        std::vector<unsigned int> echo(500, 500);
        std::fill(echo.begin() + 33, echo.begin() + 60, 20000u);
        std::vector<unsigned int> filtered(500, 0);
        std::fill(filtered.begin(), filtered.begin() + 200, 60000u);
        TestableDetector detector;
        detector.setBlankingDistanceInSamples(30);
        detector.setResolution(5);
        detector.setReceivedPings(std::deque<std::vector<unsigned int>>(8, echo));
        int resolution = 5;
        int windowLength = 8;
        if (next == QLatin1String("resolution"))
            resolution = 4;
        else if (next == QLatin1String("window"))
            windowLength = 9;
        else if (next == QLatin1String("blanking"))
            detector.setBlankingDistanceInSamples(28);
        else if (next != QLatin1String("same"))
            detector.setChannel(2);
        detector.noteReceivedPing(echo, resolution, windowLength);
        if (next == QLatin1String("channel back"))
            detector.setChannel(1);
        detector.calculateStartingIndex_usingSnr(filtered, windowLength);
        QCOMPARE(detector.startingIndex(), startingIndex);
    }

    // Seeded reverberation as received (speckle 20 dB over the noise at the
    // transducer, falling by 20 dB over 6 m) over a 20 m floor 6 dB over the
    // noise, behind the 1.5 m blanking; the filtered ping is strong up to the
    // floor, so only the pings as received can start the search right behind
    // the blanking. Pinging steadily, three pings and eight levels seldom let
    // the speckle rise 1.7 times over the level in front. Right after the
    // sampling changes, or the detector starts afresh, the eight pings that
    // follow must not do so more often than eight pings of the new sampling
    // once settled: one ping's speckle decides nothing.
    void reverberationStartsNoSearchBehindTheBlankingAfterAChange_data()
    {
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("toPulse");
        QTest::addColumn<bool>("afresh");
        QTest::newRow("100 m to 50 m by hand") << 2 << 100 << false;
        QTest::newRow("100 m to 200 m by hand") << 8 << 400 << false;
        QTest::newRow("longer pulse on 100 m") << 4 << 400 << false;
        QTest::newRow("100 m afresh") << 4 << 200 << true;
        QTest::newRow("100 m to 50 m afresh") << 2 << 100 << true;
    }
    void reverberationStartsNoSearchBehindTheBlankingAfterAChange()
    {
        QFETCH(int, to);
        QFETCH(int, toPulse);
        QFETCH(bool, afresh);
        constexpr int kSettlePings = 20;
        constexpr int kCounted = 8;
        constexpr unsigned kSeries = 24;
        TestableDetector detector;
        int steady = 0;
        int changed = 0;
        // Pings of `resolution` cm and `pulse` us: whether the search started right behind the blanking.
        const auto search = [&detector](SyntheticPing::Generator& generator, int resolution, int pulse) {
            const int start = 150 / resolution;
            const int windowLength = detector.windowLengthInSamples(resolution, pulse, 1500, 0);
            const SyntheticPing::Shape shape =
                ChainDetection::sampledAs(ChainDetection::reverberantSea(500, 6.0), resolution, pulse);
            const std::vector<unsigned short> made = generator.make(shape);
            std::vector<unsigned int> received(made.begin(), made.end());
            std::fill(received.begin(), received.begin() + start, 0u);
            std::vector<unsigned int> filtered(received.size(), 0u);
            std::fill(filtered.begin(), filtered.begin() + shape.bottom, 60000u);
            detector.setBlankingDistanceInSamples(start + 1);
            detector.noteReceivedPing(received, resolution, windowLength);
            detector.calculateStartingIndex_usingSnr(filtered, windowLength);
            return detector.startingIndex() == std::max(start + 2, 25);
        };
        for (unsigned series = 0; series < kSeries; ++series) {
            SyntheticPing::Generator generator(90u + series);
            detector.resetParameters();
            detector.setResolution(4);
            for (int i = 0; i < kSettlePings; ++i)
                search(generator, 4, 200);
            if (afresh)
                detector.resetParameters();
            else
                detector.rescaleToResolution(to);
            detector.setResolution(to);
            for (int i = 0; i < kCounted; ++i)
                changed += search(generator, to, toPulse) ? 1 : 0;
            for (int i = 0; i < kSettlePings; ++i)
                search(generator, to, toPulse);
            for (int i = 0; i < kCounted; ++i)
                steady += search(generator, to, toPulse) ? 1 : 0;
        }
        QVERIFY2(changed <= steady, qPrintable(QStringLiteral("%1 of %2 searches after the change began behind the blanking, %3 in steady pinging")
                                                  .arg(changed).arg(kSeries * kCounted).arg(steady)));
    }

    void blankingAreaTakesTheFirstSampleBehind()
    {
        std::vector<unsigned int> ping{1, 2, 3, 4, 5};
        TestableDetector::adjustBlankingAreaSignal(ping, 2);
        QCOMPARE(ping, (std::vector<unsigned int>{3, 3, 3, 4, 5}));
        TestableDetector::adjustBlankingAreaSignal(ping, 5);
        TestableDetector::adjustBlankingAreaSignal(ping, 0);
        QCOMPARE(ping, (std::vector<unsigned int>{3, 3, 3, 4, 5}));
    }

    void movingAverage()
    {
        QCOMPARE(TestableDetector::meanFilter_Nx1(std::vector<unsigned int>(100, 1), 20),
                 std::vector<unsigned int>(100, 1));
        QCOMPARE(TestableDetector::meanFilter_Nx1(std::vector<unsigned int>(20, 7), 20),
                 std::vector<unsigned int>(20, 0));
        std::vector<unsigned int> step(30, 0);
        std::fill(step.begin() + 15, step.end(), 4);
        // Odd length 5 acts as 4.
        const std::vector<unsigned int> mean = TestableDetector::meanFilter_Nx1(step, 5);
        QCOMPARE(mean[14], 1u); // samples 12..15
        QCOMPARE(mean[17], 4u);
        QCOMPARE(mean[0], 0u);
        QCOMPARE(mean[29], 4u);
    }

    void spikeFilter_data()
    {
        QTest::addColumn<int>("burstAt");
        QTest::addColumn<unsigned int>("burst");
        QTest::addColumn<bool>("kept");
        QTest::newRow("far from the bottom, over 10x: removed") << 3000 << 5000u << false;
        QTest::newRow("far from the bottom, under 10x: kept") << 3000 << 90u << true;
        QTest::newRow("near the bottom, under 100x: kept") << 1040 << 500u << true;
        QTest::newRow("near the bottom, over 100x: removed") << 1040 << 5000u << false;
        QTest::newRow("inside the expected bottom: kept") << 995 << 50000u << true;
    }
    void spikeFilter()
    {
        QFETCH(int, burstAt);
        QFETCH(unsigned int, burst);
        QFETCH(bool, kept);
        const std::vector<unsigned int> quiet(3500, 10);
        std::vector<unsigned int> ping = quiet;
        std::fill(ping.begin() + burstAt, ping.begin() + burstAt + 10, burst);
        TestableDetector detector;
        detector.setPings(ping, quiet, quiet);
        detector.setHistory({1000, 1000});
        detector.setSlopeClass(3);
        const std::vector<unsigned int> filtered = detector.spikeFilter_1(ping);
        QCOMPARE(filtered[std::size_t(burstAt + 5)], kept ? burst : 0u);
        QCOMPARE(filtered[200], 10u);
    }

    void refinementAbove_data()
    {
        QTest::addColumn<bool>("gap");
        QTest::addColumn<int>("refined");
        QTest::newRow("steady echo up to the shallower edge") << false << 600;
        QTest::newRow("a quiet gap stops at the near edge") << true << 790;
    }
    void refinementAbove()
    {
        QFETCH(bool, gap);
        QFETCH(int, refined);
        std::vector<unsigned int> ping(2500, 0);
        std::fill(ping.begin() + 600, ping.begin() + 790, 500u);
        std::fill(ping.begin() + 790, ping.end(), 1000u);
        if (gap)
            std::fill(ping.begin() + 700, ping.begin() + 750, 0u);
        TestableDetector detector;
        detector.setStartingIndex(0);
        detector.setEdges({790, 600, 0, 0}, {1000, 500, 0, 0});
        QCOMPARE(detector.getRefinedResult(ping, 800, 40, true), refined);
    }

    void borderRefinement()
    {
        std::vector<unsigned int> ping(2500, 0);
        std::fill(ping.begin() + 500, ping.end(), 1000u);
        TestableDetector detector;
        detector.setStartingIndex(0);
        bool moved = false;
        QCOMPARE(detector.getZeroBorderIndex(ping, 520, moved, 10, 3, 100, 100), 500);
        QVERIFY(moved);

        // A weak step in front of the strong echo does not draw the border.
        std::fill(ping.begin() + 500, ping.begin() + 520, 100u);
        std::fill(ping.begin() + 520, ping.end(), 10000u);
        moved = false;
        QCOMPARE(detector.getZeroBorderIndex(ping, 525, moved, 10, 3, 100, 50), 525);
        QVERIFY(!moved);
        QCOMPARE(detector.getZeroBorderIndex(ping, 2600, moved, 10, 3, 100, 50), 2600);
    }

    void rawDataBorder_data()
    {
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("distance");
        QTest::addColumn<int>("border");
        QTest::newRow("first quiet sample going up") << 100 << 10 << 95;
        QTest::newRow("none within the distance") << 100 << 4 << 96;
        QTest::newRow("distance reaching in front of the ping") << 5 << 10 << 5;
        QTest::newRow("no distance") << 100 << 0 << 100;
        QTest::newRow("index beyond the samples") << 200 << 10 << 200;
        QTest::newRow("no bottom") << -100 << 10 << -100;
    }
    void rawDataBorder()
    {
        QFETCH(int, r);
        QFETCH(int, distance);
        QFETCH(int, border);
        std::vector<unsigned int> raw(101, 3);
        std::fill(raw.begin() + 96, raw.end(), 50u);
        QCOMPARE(TestableDetector::getSimpleTresholdBorderIndex(raw, r, distance, 10), border);
    }
};

ES_TEST(BottomRefinementTest)
#include "bottomrefinementtest.moc"
