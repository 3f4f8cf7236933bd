/*
 * Drives the whole detector from raw pings to a depth. It covers two pings of start-up buffering,
 * window length from pulse width and sampling, guards against degenerate input and SNR power
 * correction. It also covers lost certainty on jumps, rescaling on a change of resolution, and the
 * request for another range after a lost bottom. Tests either call getBottomDepthInMeters directly
 * or pass SyntheticPing pings through noise removal with SyntheticPing::process, and a negative
 * depth means no bottom. Settings are reset to defaults around every test, and a test that changes
 * one does so before the detector runs.
 */
#include "diagnosticsdefaults.h"
#include "syntheticping.h"
#include "testabledetector.h"
#include "testregistry.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <random>

namespace {

// Runs a series of synthetic pings through the chain; returns the bottom
// index of the last one (-100 for no bottom).
int lastBottom(BottomDetection& detector, SyntheticPing::Generator& generator, SyntheticPing::Shape shape,
               int pings, int slope = 0, const SyntheticPing::Parameters& parameters = SyntheticPing::Parameters())
{
    // A fresh noise detector and fresh buffers for each run; depth stays -100 when pings is 0.
    NoiseDetection noise;
    std::vector<unsigned int> samples;
    std::vector<unsigned int> processed;
    float depth = -100.0f;
    for (int ping = 0; ping < pings; ++ping) {
        // The slope moves the bottom after each ping, so the last of n pings has its bottom at
        // bottom + (n - 1) times slope.
        depth = SyntheticPing::process(detector, noise, generator.make(shape), parameters, samples, processed);
        shape.bottom += slope;
    }
    // Only the sign of the last depth is used; the index itself is read from the detector.
    return depth < 0 ? -100 : detector.getLastCalculatedBottomIndex();
}

} // namespace

// The detector's flow from ping to depth: start-up, window length, guards,
// certainty, lost bottom, and its depth on synthetic pings.
class BottomDetectionTest : public QObject
{
    Q_OBJECT
private:
    ESDiagnosticsSetup* m_settings = nullptr;

private slots:
    void init() { m_settings = diagnosticsAtDefaults(); }
    void cleanup() { diagnosticsAtDefaults(); }

    void firstTwoPingsOnlyFillBuffers()
    {
        TestableDetector detector;
        const std::vector<unsigned int> ping(2500, 100);
        // The first ping returns -100 and is stored as the previous ping; there is no older ping
        // yet.
        QCOMPARE(detector.getBottomDepthInMeters(ping, ping, 4, 200, 1500, 0), -100.0f);
        QCOMPARE(detector.previousPing(), ping);
        QVERIFY(detector.olderPing().empty());
        // The second call moves the previous ping into the older slot and still returns -100.
        QCOMPARE(detector.getBottomDepthInMeters(ping, ping, 4, 200, 1500, 0), -100.0f);
        QCOMPARE(detector.olderPing(), ping);
    }

    void windowLength_data()
    {
        QTest::addColumn<int>("frequency");
        QTest::addColumn<int>("pulseWidth");
        QTest::addColumn<int>("resolution");
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("length");
        // The frequency codes 0 and 1 stand for the row names' 200 and 50 kHz. The 50 kHz rows
        // raise the factor from 1.1 to 1.65 except at 1 cm, a long pulse stops at 200 samples, and
        // a negative pulse gives 0.
        QTest::newRow("200 kHz, 100 us at 20 cm: too short") << 0 << 100 << 20 << 1.1 << 0;
        QTest::newRow("50 kHz, same: factor 1.65") << 1 << 100 << 20 << 1.1 << 1;
        QTest::newRow("50 kHz at 2 cm: factor 1.65") << 1 << 100 << 2 << 1.1 << 12;
        QTest::newRow("50 kHz at 1 cm: factor stays 1.1") << 1 << 100 << 1 << 1.1 << 16;
        QTest::newRow("long pulse capped at 200") << 0 << 3000 << 1 << 10.0 << 200;
        QTest::newRow("negative pulse") << 0 << -5 << 1 << 1.1 << 0;
    }
    void windowLength()
    {
        QFETCH(int, frequency);
        QFETCH(int, pulseWidth);
        QFETCH(int, resolution);
        QFETCH(double, factor);
        QFETCH(int, length);
        m_settings->setBottomDetectionWindowWidth(factor);
        TestableDetector detector;
        QCOMPARE(detector.windowLengthInSamples(resolution, pulseWidth, 1500, frequency), length);
    }

    void tooShortPulseGivesNoBottom()
    {
        TestableDetector detector;
        const std::vector<unsigned int> ping(2500, 100);
        // Two pings only fill the buffers; the third is the first searched, and with the window 0
        // samples long at 20 cm it logs the debug line below and returns -20.
        detector.getBottomDepthInMeters(ping, ping, 20, 100, 1500, 0);
        detector.getBottomDepthInMeters(ping, ping, 20, 100, 1500, 0);
        QTest::ignoreMessage(QtDebugMsg, "Bottom detection algorithm is not working, because pulse width is too low "
                                         "for current range.\nTurn on pulse width auto function or increase pulse "
                                         "width manually!");
        QCOMPARE(detector.getBottomDepthInMeters(ping, ping, 20, 100, 1500, 0), -20.0f);
    }

    void degeneratePings_data()
    {
        QTest::addColumn<std::vector<unsigned int>>("ping");
        QTest::addColumn<int>("resolution");
        // The debug line that says why there is no bottom ("^" starts a pattern).
        QTest::addColumn<QString>("why");
        // The flat message carries the constant sample value; the other one is a pattern because
        // the window size it names can vary.
        const QString flat = "Bottom detection: every sample of the ping is %1, there is no rising edge, no bottom";
        const QString few = "^Bottom detection: the ping holds %1 samples, fewer than two windows of \\d+, no bottom$";
        QTest::newRow("resolution 0") << std::vector<unsigned int>(2500, 1000) << 0
                                      << "Bottom detection: sampling resolution 0 cm, no bottom searched";
        QTest::newRow("negative resolution") << std::vector<unsigned int>(2500, 1000) << -3
                                             << "Bottom detection: sampling resolution -3 cm, no bottom searched";
        QTest::newRow("empty") << std::vector<unsigned int>() << 4
                               << "Bottom detection: the ping holds no samples, no bottom searched";
        QTest::newRow("one sample") << std::vector<unsigned int>(1, 60000) << 4 << few.arg(1);
        QTest::newRow("shorter than a window") << std::vector<unsigned int>(7, 60000) << 4 << few.arg(7);
        // Thirty samples pass the window check and are then reported as flat rather than as too
        // few.
        QTest::newRow("shorter than the start") << std::vector<unsigned int>(30, 60000) << 4 << flat.arg(60000);
        QTest::newRow("all zero") << std::vector<unsigned int>(2500, 0) << 4 << flat.arg(0);
        QTest::newRow("saturated") << std::vector<unsigned int>(2500, 65278) << 4 << flat.arg(65278);
        QTest::newRow("all markers") << std::vector<unsigned int>(2500, 0xFFFFFFFFu) << 4 << flat.arg(0xFFFFFFFFu);
    }
    void degeneratePings()
    {
        QFETCH(std::vector<unsigned int>, ping);
        QFETCH(int, resolution);
        QFETCH(QString, why);
        TestableDetector detector;
        // Resolution and emptiness are said for every ping, the rest once for a run of such pings.
        const int lines = why.endsWith("searched") ? 20 : 1;
        for (int i = 0; i < lines; ++i) {
            // A leading ^ marks a regular expression; any other message must match exactly.
            if (why.startsWith('^'))
                QTest::ignoreMessage(QtDebugMsg, QRegularExpression(why));
            else
                QTest::ignoreMessage(QtDebugMsg, why.toUtf8().constData());
        }
        // All twenty calls, the two buffering ones included, must return a negative depth.
        for (int i = 0; i < 20; ++i)
            QVERIFY(detector.getBottomDepthInMeters(ping, ping, resolution, 200, 1500, 0) < 0.0f);
        QVERIFY(!detector.isBottomDetected());
    }

    void noiseReferenceOfZeroDoesNotDetect()
    {
        // An SNR reference of 0 gives infinite or undefined SNRs; a silent
        // ping must still give no bottom.
        TestableDetector detector;
        detector.setNoiseRMS(0.0f);
        const std::vector<unsigned int> ping(2500, 100);
        for (int i = 0; i < 10; ++i)
            QVERIFY(detector.getBottomDepthInMeters(ping, ping, 4, 200, 1500, 0) < 0.0f);
    }

    void resolutionChangeRescales()
    {
        TestableDetector detector;
        // A ramp from 0 to 99, so every rescaled sample shows which index it came from.
        std::vector<unsigned int> ping(100);
        for (int i = 0; i < 100; ++i)
            ping[std::size_t(i)] = unsigned(i);
        detector.getBottomDepthInMeters(ping, ping, 1, 200, 1500, 0);
        detector.getBottomDepthInMeters(ping, ping, 1, 200, 1500, 0);
        detector.setTrack(0, 80, QVector<int>(8, 3));
        detector.setTrack(1, 30, QVector<int>(8, 3));
        detector.setHistory({60, 81});
        detector.setLastBottom(81);
        // Doubling the resolution halves every index. Sample k takes sample 2k and the upper 50
        // become 0, tracks 80 and 30 become 40 and 15, and the history 60 and 81 becomes 30 and
        // 40, with 81 / 2 rounding down.
        detector.rescaleToResolution(2);
        std::vector<unsigned int> halved(100, 0);
        for (int k = 0; k < 50; ++k)
            halved[std::size_t(k)] = unsigned(2 * k);
        QCOMPARE(detector.previousPing(), halved);
        QCOMPARE(detector.olderPing(), halved);
        QCOMPARE(detector.trackIndexes(), (QVector<int>{40, 15, 0, 0}));
        QCOMPARE(detector.bottomIndexHistory(), (QVector<int>{30, 40}));
        QCOMPARE(detector.getLastCalculatedBottomIndex(), 40);
        // And back: every element takes the one at half its index.
        detector.rescaleToResolution(1);
        // Going back, sample 99 and sample 98 both take index 49 of the halved ping (98), tracks
        // double to 80 and 30, and the last bottom of 40 becomes 80, not the former 81.
        QCOMPARE(detector.previousPing()[99], 98u);
        QCOMPARE(detector.previousPing()[98], 98u);
        QCOMPARE(detector.trackIndexes(), (QVector<int>{80, 30, 0, 0}));
        QCOMPARE(detector.getLastCalculatedBottomIndex(), 80);
    }

    void powerCorrection_data()
    {
        QTest::addColumn<float>("percentage");
        QTest::addColumn<float>("correction");
        // The expected values equal 10 log10(100/p) at 50 % (3.0103) and 15 log10(100/p) at 20 %
        // (10.4846); 0 % is taken as 1 %, which gives 30.
        QTest::newRow("full power") << 100.0f << 0.0f;
        QTest::newRow("half power") << 50.0f << 3.0103f;
        QTest::newRow("20 %: steeper rule") << 20.0f << 10.4846f;
        QTest::newRow("0 % held at 1 %") << 0.0f << 30.0f;
    }
    void powerCorrection()
    {
        QFETCH(float, percentage);
        QFETCH(float, correction);
        TestableDetector detector;
        detector.setSensorPowerPercentage(percentage);
        QVERIFY2(std::abs(detector.getSnrPowerCorrection() - correction) < 1e-3f,
                 qPrintable(QString::number(detector.getSnrPowerCorrection())));
        float snr = 10.0f;
        // The correction is added to the SNR passed by reference.
        detector.applySnrPowerCorrection(snr);
        QVERIFY(std::abs(snr - 10.0f - correction) < 1e-3f);
        // With this setting at 1, the SNR is left as it was.
        m_settings->setBottomDetectionSnrPowCorrection(1);
        snr = 10.0f;
        detector.applySnrPowerCorrection(snr);
        QCOMPARE(snr, 10.0f);
    }

    void jumpLowersCertainty_data()
    {
        QTest::addColumn<int>("jump");
        QTest::addColumn<int>("counter");
        QTest::addColumn<int>("importance");
        // From a last bottom of 1000, jumps of 90, 160 and 230 cut the counter of 15 to 9, 6 and
        // 3, and log at importance 0, 1 and 2; a jump of 80 changes nothing.
        QTest::newRow("230 samples: weak") << 230 << 3 << 2;
        QTest::newRow("160 samples: decent") << 160 << 6 << 1;
        QTest::newRow("90 samples: ok") << 90 << 9 << 0;
        QTest::newRow("80 samples: unchanged") << 80 << 15 << 0;
    }
    void jumpLowersCertainty()
    {
        QFETCH(int, jump);
        QFETCH(int, counter);
        QFETCH(int, importance);
        m_settings->setBottomDetectionAmplifyShallowestIndex(2);
        TestableDetector detector;
        detector.setSlopeClass(3);
        detector.setCounter(15);
        detector.setLastBottom(1000);
        detector.setNewBottomIndex(1000 + jump);
        QCOMPARE(detector.bottomDetectedCounter(), counter);
        QCOMPARE(m_settings->getFileLoggingImportance(), importance);
        // The new index is taken in every row; only the certainty differs.
        QCOMPARE(detector.getLastCalculatedBottomIndex(), 1000 + jump);
    }

    void lostBottomAsksForAnotherRange()
    {
        TestableDetector detector;
        QSignalSpy requests(&detector, &BottomDetection::needToChangeSensorRange);
        const std::vector<unsigned int> silent(2500, 0);
        // Two pings fill the buffers, then 13 silent pings are counted as lost without a request.
        for (int ping = 0; ping < 2 + 13; ++ping)
            detector.getBottomDepthInMeters(silent, silent, 4, 200, 1500, 0);
        QCOMPARE(requests.count(), 0);
        QCOMPARE(detector.lostBottomCounter(), 13);
        // The fourteenth lost ping emits needToChangeSensorRange once.
        detector.getBottomDepthInMeters(silent, silent, 4, 200, 1500, 0);
        QCOMPARE(requests.count(), 1);
        // The detector starts over: the next two pings only fill buffers.
        QVERIFY(detector.previousPing().empty());
        QCOMPARE(detector.lostBottomCounter(), 0);
    }

    // Random samples, held where the processing holds them, carry no bottom and so
    // run the lost count; a floor that comes back as it runs out is held
    // on that range until found, not thrown away with a change of range.
    void floorBackAsTheLostCountRunsOutIsFound_data()
    {
        QTest::addColumn<int>("randomPings");
        // 14 pings without a bottom ask for another range; the floor's track
        // starts on the third good ping, the first two hold the filter's
        // memory of the random ones.
        QTest::newRow("track runs out the count early") << 9;
        QTest::newRow("track two pings old at the limit") << 10;
        QTest::newRow("track starts at the limit") << 11;
        QTest::newRow("range already asked for") << 14;
    }
    void floorBackAsTheLostCountRunsOutIsFound()
    {
        QFETCH(int, randomPings);
        TestableDetector detector;
        QSignalSpy requests(&detector, &BottomDetection::needToChangeSensorRange);
        NoiseDetection noise;
        std::vector<unsigned int> samples;
        std::vector<unsigned int> processed;
        // A fixed seed makes the random pings the same in every run.
        std::mt19937 random(7);
        // Within the processing's largest sample, where it holds the rest.
        std::uniform_int_distribution<int> inRange(0, 65278);
        std::vector<unsigned short> garbage(2500);
        for (int ping = 0; ping < 2 + randomPings; ++ping) {
            for (unsigned short& sample : garbage)
                sample = (unsigned short)(inRange(random));
            SyntheticPing::process(detector, noise, garbage, SyntheticPing::Parameters(), samples, processed);
        }
        // Requests made during the random pings are left out, since with 14 random pings a request
        // has already been made.
        const int before = requests.count();
        SyntheticPing::Generator generator(11);
        SyntheticPing::Shape shape;
        float depth = -100.0f;
        int ping = 0;
        // Two pings refill the filter's memory of the random ones, six more
        // make a track the bottom.
        for (; ping < 12 && depth < 0.0f && requests.count() == before; ++ping)
            depth = SyntheticPing::process(detector, noise, generator.make(shape), SyntheticPing::Parameters(),
                                           samples, processed);
        // The returning floor must raise no new request and give a depth within twelve pings, at
        // most 2 samples from its true index.
        QCOMPARE(requests.count(), before);
        QVERIFY2(depth > 0.0f, qPrintable(QStringLiteral("no bottom after %1 pings").arg(ping)));
        QVERIFY(std::abs(detector.getLastCalculatedBottomIndex() - shape.bottom) <= 2);
    }

    void syntheticPings_data()
    {
        QTest::addColumn<int>("bottom");
        QTest::addColumn<double>("snrDb");
        QTest::addColumn<int>("slope");
        QTest::addColumn<int>("expected");
        QTest::newRow("flat bottom") << 1200 << 20.0 << 0 << 1200;
        QTest::newRow("shallow flat bottom") << 300 << 20.0 << 0 << 300;
        // After thirty pings with slope 3, the last bottom is at 900 + 3 times 29.
        QTest::newRow("sloping bottom") << 900 << 20.0 << 3 << 900 + 3 * 29;
        // These three rows expect no bottom: an SNR of -6 dB, a shape without a bottom (-1), and a
        // bottom at 2600, beyond the range.
        QTest::newRow("weak bottom in noise") << 1500 << -6.0 << 0 << -100;
        QTest::newRow("no bottom") << -1 << 20.0 << 0 << -100;
        QTest::newRow("bottom beyond range") << 2600 << 20.0 << 0 << -100;
    }
    void syntheticPings()
    {
        QFETCH(int, bottom);
        QFETCH(double, snrDb);
        QFETCH(int, slope);
        QFETCH(int, expected);
        BottomDetection detector;
        SyntheticPing::Generator generator(2701);
        SyntheticPing::Shape shape;
        shape.bottom = bottom;
        shape.snrDb = snrDb;
        const int found = lastBottom(detector, generator, shape, 30, slope);
        // A found index may differ from the expected one by up to 2 samples.
        if (expected < 0)
            QCOMPARE(found, -100);
        else
            QVERIFY2(std::abs(found - expected) <= 2, qPrintable(QString::number(found)));
    }

    void doubleEchoKeepsTheFirst()
    {
        // A second, weaker echo at twice the depth (the sound's second trip).
        BottomDetection detector;
        SyntheticPing::Generator generator(11);
        NoiseDetection noise;
        std::vector<unsigned int> samples;
        std::vector<unsigned int> processed;
        SyntheticPing::Shape shape;
        shape.bottom = 800;
        // The second echo copies the first shape, moved to 1600, with 14 dB SNR and a nearField of
        // 0.
        SyntheticPing::Shape second = shape;
        second.bottom = 1600;
        second.snrDb = 14.0;
        second.nearField = 0;
        for (int ping = 0; ping < 30; ++ping) {
            std::vector<unsigned short> first = generator.make(shape);
            const std::vector<unsigned short> echo = generator.make(second);
            // The two pings are merged by keeping the larger sample from 1600 on, so the first
            // echo at 800 is untouched.
            for (std::size_t i = 1600; i < first.size(); ++i)
                first[i] = std::max(first[i], echo[i]);
            SyntheticPing::process(detector, noise, first, SyntheticPing::Parameters(), samples, processed);
        }
        QVERIFY2(std::abs(detector.getLastCalculatedBottomIndex() - 800) <= 2,
                 qPrintable(QString::number(detector.getLastCalculatedBottomIndex())));
    }

    void spikeDoesNotMoveTheBottom()
    {
        BottomDetection detector;
        SyntheticPing::Generator generator(5);
        NoiseDetection noise;
        std::vector<unsigned int> samples;
        std::vector<unsigned int> processed;
        SyntheticPing::Shape shape;
        shape.bottom = 1000;
        for (int ping = 0; ping < 30; ++ping) {
            std::vector<unsigned short> data = generator.make(shape);
            // Ping 25 gets a 30-sample spike at 500 to 529; from ping 20 on, the spike ping
            // included, the bottom must stay within 2 of 1000.
            if (ping == 25)
                std::fill(data.begin() + 500, data.begin() + 530, 65000);
            SyntheticPing::process(detector, noise, data, SyntheticPing::Parameters(), samples, processed);
            if (ping >= 20)
                QVERIFY2(std::abs(detector.getLastCalculatedBottomIndex() - 1000) <= 2,
                         qPrintable(QStringLiteral("ping %1: %2").arg(ping).arg(detector.getLastCalculatedBottomIndex())));
        }
    }

    void depthInMetres()
    {
        BottomDetection detector;
        SyntheticPing::Generator generator(3);
        NoiseDetection noise;
        std::vector<unsigned int> samples;
        std::vector<unsigned int> processed;
        SyntheticPing::Shape shape;
        shape.bottom = 1250;
        float depth = -100.0f;
        for (int ping = 0; ping < 20; ++ping)
            depth = SyntheticPing::process(detector, noise, generator.make(shape), SyntheticPing::Parameters(),
                                           samples, processed);
        // The depth is the index times 4 divided by 100, so a bottom at 1250 gives 50 and passes
        // the check on the next line.
        QCOMPARE(depth, float(detector.getLastCalculatedBottomIndex() * 4 / 100.0));
        QVERIFY(depth > 49.9f && depth < 50.1f);
        // After a detected bottom, its quality must be positive and the best SNR above 37.
        QVERIFY(detector.getBottomQuality() > 0);
        QVERIFY(detector.getBestSnr() > 37.0f);
    }
};

ES_TEST(BottomDetectionTest)
#include "bottomdetectiontest.moc"
