/*
 * Tests NoiseDetection against diagnostics settings reset to defaults before each case. The method
 * setting picks either the min-of-max or the min-percentage estimate. A seeded random comparison
 * checks min-of-max against a brute-force sliding window. Fixed cases cover group maximums, RMS
 * and SNR on short sample lists, and the clamping of a scaled level at 65535.
 */
#include "diagnosticsdefaults.h"
#include "processing/noisedetection.h"
#include "testregistry.h"

#include <QTest>

#include <algorithm>
#include <random>

// Noise floor estimates of a ping and the RMS/SNR arithmetic.
class NoiseDetectionTest : public QObject
{
    Q_OBJECT
private:
    ESDiagnosticsSetup* m_settings = nullptr;

private slots:
    // Each case starts from defaults, so a method, window or group setting changed by one case
    // does not leak into the next.
    void init() { m_settings = diagnosticsAtDefaults(); }

    void estimates_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<std::vector<unsigned int>>("samples");
        QTest::addColumn<unsigned int>("level");
        std::vector<unsigned int> spiked(2500, 100);
        spiked[1200] = 60000;
        std::vector<unsigned int> loud(2500, 100);
        std::fill(loud.begin(), loud.begin() + 2100, 5000); // only 40 groups stay below 1000
        QTest::newRow("min of max, flat 100") << 0 << std::vector<unsigned int>(2500, 100) << 100u;
        QTest::newRow("min of max, a spike avoided by a window") << 0 << spiked << 100u;
        // A list shorter than the window yields its own maximum, 9; an empty list yields 0.
        QTest::newRow("min of max, shorter than the window") << 0 << std::vector<unsigned int>{5, 9, 3} << 9u;
        QTest::newRow("min of max, empty") << 0 << std::vector<unsigned int>() << 0u;
        QTest::newRow("min percentage, flat 100") << 1 << std::vector<unsigned int>(2500, 100) << 104u;
        // When too few groups are quiet, when every sample is saturated, and when the list is
        // empty, the min-percentage method gives the same 988.
        QTest::newRow("min percentage, too few quiet groups") << 1 << loud << 988u;
        QTest::newRow("min percentage, all saturated") << 1 << std::vector<unsigned int>(2500, 65278) << 988u;
        QTest::newRow("min percentage, empty") << 1 << std::vector<unsigned int>() << 988u;
    }
    void estimates()
    {
        QFETCH(int, method);
        QFETCH(std::vector<unsigned int>, samples);
        QFETCH(unsigned int, level);
        m_settings->setNoiseDetectionMethod(method);
        NoiseDetection noise;
        QCOMPARE(noise.calculateNoiseLevel(samples), level);
    }

    void minOfMaxEqualsBruteForce()
    {
        // The fixed seed 27 makes the random samples the same on every run.
        std::mt19937 random(27);
        std::uniform_int_distribution<unsigned int> sample(0, 65278);
        NoiseDetection noise;
        for (int window : {10, 37, 400, 1250}) {
            m_settings->setNoiseDetectionMinOfMaxWindow(window);
            std::vector<unsigned int> samples(2500);
            std::generate(samples.begin(), samples.end(), [&] { return sample(random); });
            // The expected value starts at the largest unsigned value and keeps the smallest
            // window maximum over every start i where i + window fits in the 2500 samples.
            unsigned int expected = 0xFFFFFFFFu;
            for (std::size_t i = 0; i + std::size_t(window) <= samples.size(); ++i)
                expected = std::min(expected, *std::max_element(samples.begin() + long(i),
                                                                samples.begin() + long(i) + window));
            QCOMPARE(noise.calculateNoiseUsingMinOfMaximums(samples), expected);
        }
    }

    void groupMaximumsSkipLoudGroups()
    {
        m_settings->setNoiseDetectionGroupWidth(3);
        m_settings->setNoiseDetectionMaxNoiseLevel(50);
        NoiseDetection noise;
        // Width 3 splits the samples into {1,2,3}, {60,4,5} and {7,8}; the middle group holds 60,
        // above the limit of 50, and is dropped, leaving maximums 3 and 8.
        noise.calculateNoiseUsingMinPercentage({1, 2, 3, 60, 4, 5, 7, 8});
        QCOMPARE(noise.groupValues(), (QVector<int>{3, 8})); // the short last group counts too
    }

    void rmsAndSnr()
    {
        QCOMPARE(NoiseDetection::calculateSNR(100.0f, 10.0f), 20.0f);
        // Start 1, count 2 takes 3 and 4: sqrt((9 + 16) / 2) = sqrt(12.5).
        QCOMPARE(NoiseDetection::calculateSignalRMS(1, 2, {9, 3, 4, 100}), float(std::sqrt(12.5)));
        // Two samples of 50 give a signal RMS of 50, and against a noise of 5 the result is 20,
        // the same as for 100 against 10.
        QCOMPARE(NoiseDetection::calculateSNR(5.0f, 0, 2, {50, 50}), 20.0f);
        // Windows outside the samples have no energy: no crash, no NaN.
        QCOMPARE(NoiseDetection::calculateSignalRMS(10, 5, {1, 2}), 0.0f);
        QCOMPARE(NoiseDetection::calculateSignalRMS(0, 0, {1, 2}), 0.0f);
        // A zero signal gives a very negative SNR, below -1000, rather than NaN.
        QVERIFY(NoiseDetection::calculateSNR(0.0f, 50.0f) < -1000.0f);
        QCOMPARE(NoiseDetection::calculateNoiseRMS(10, 2, 0, {50, 50, 4, 4, 90}), 4.0f);
    }

    void scaledLevelSaturates_data()
    {
        QTest::addColumn<unsigned int>("level");
        QTest::addColumn<double>("factor");
        QTest::addColumn<unsigned int>("scaled");
        QTest::newRow("ordinary") << 1000u << 1.2 << 1200u;
        // 999 × 1.5 = 1498.5 truncates to 1498.
        QTest::newRow("truncated") << 999u << 1.5 << 1498u;
        QTest::newRow("60000 x 1.2 saturates instead of wrapping to 6464") << 60000u << 1.2 << 65535u;
        QTest::newRow("exactly 65536") << 32768u << 2.0 << 65535u;
        QTest::newRow("huge level") << 0xFFFFFFFFu << 30.0 << 65535u;
        QTest::newRow("zero") << 0u << 1.2 << 0u;
    }
    void scaledLevelSaturates()
    {
        QFETCH(unsigned int, level);
        QFETCH(double, factor);
        QFETCH(unsigned int, scaled);
        QCOMPARE(NoiseDetection::scaledNoiseLevel(level, factor), scaled);
    }
};

ES_TEST(NoiseDetectionTest)
#include "noisedetectiontest.moc"
