/*
 * Checks TvgNamespace. applyTvgToMeasurement_3 multiplies 32-bit samples in place by a gain that
 * grows with range. removeTvgFromMeasurement and removeTvg undo that gain into 16-bit values for
 * the scope. calculateExpectedSignalAmplitudes builds a curve of expected echo heights. In these
 * rows, range in metres is index x resolution / 100, so index 200 at resolution 1 is 2 m.
 * 0xFFFFFFFF is a marker that must pass through unchanged, while echoes too large for the type
 * saturate one below it.
 */
#include "echogram/tvgnamespace.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>

// Time-varied gain of the junction box's pings and its inverse for the scope.
class TvgTest : public QObject
{
    Q_OBJECT
private slots:
    // The expected factor is r squared for spreading times 10^(2·α·r/20000) for absorption. α is
    // 60 for 200 kHz and 16 for 50 kHz. At 2 m and 200 kHz: 4 x 10^(2·60·2/20000) = 4 x 10^0.012.
    // An unknown frequency gets no absorption term. Index 99 at resolution 1 is 0.99 m, inside the
    // first metre, where the sample is only divided by the gain: 1000 / 2 = 500. Beyond the first
    // metre the gain divides the factor as well: 4 x 10^0.012 / 4.
    void appliedGain_data()
    {
        QTest::addColumn<int>("frequency");
        QTest::addColumn<int>("resolution");
        QTest::addColumn<float>("tvg");
        QTest::addColumn<float>("gain");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("factor");
        QTest::newRow("200 kHz at 2 m: spreading 4, absorption 10^0.012")
            << 0 << 1 << 20.0f << 1.0f << 200 << 4.0 * std::pow(10.0, 0.012);
        QTest::newRow("first metre only divided by the gain") << 0 << 1 << 20.0f << 2.0f << 99 << 0.5;
        QTest::newRow("50 kHz at 10 m") << 1 << 10 << 20.0f << 1.0f << 100 << 100.0 * std::pow(10.0, 0.016);
        QTest::newRow("unknown frequency: no absorption") << 7 << 1 << 20.0f << 1.0f << 200 << 4.0;
        QTest::newRow("gain divides after the first metre") << 0 << 1 << 20.0f << 4.0f << 200
                                                             << std::pow(10.0, 0.012);
    }
    void appliedGain()
    {
        QFETCH(int, frequency);
        QFETCH(int, resolution);
        QFETCH(float, tvg);
        QFETCH(float, gain);
        QFETCH(int, index);
        QFETCH(double, factor);
        // Every sample starts at 1000, so the sample at the index is 1000 times the factor, and
        // the check allows 1 for rounding.
        std::vector<unsigned int> samples(std::size_t(index) + 10, 1000);
        TvgNamespace::applyTvgToMeasurement_3(samples, resolution, tvg, enum_SensorFrequency(frequency), gain);
        QVERIFY2(std::abs(double(samples[std::size_t(index)]) - 1000.0 * factor) <= 1.0,
                 qPrintable(QString::number(samples[std::size_t(index)])));
    }

    void markersAndSaturation()
    {
        // Markers at indices 0 and 2 and at 2500 must survive. The 4000000000 fill at 20 m (index
        // 2000) would be multiplied by about 400, far past 32 bits.
        std::vector<unsigned int> samples{0xFFFFFFFFu, 7, 0xFFFFFFFFu, 4000000000u, 5};
        samples.resize(3000, 4000000000u);
        samples[2500] = 0xFFFFFFFFu;
        TvgNamespace::applyTvgToMeasurement_3(samples, 1, 20.0f, Frequency200kHz, 1.0f);
        QCOMPARE(samples[0], 0xFFFFFFFFu);
        QCOMPARE(samples[2], 0xFFFFFFFFu);
        QCOMPARE(samples[2500], 0xFFFFFFFFu);
        // A product beyond 32 bits saturates instead of wrapping, below the
        // marker: it is an echo, not a mark.
        QCOMPARE(samples[2000], 0xFFFFFFFEu);
        // Index 1 is 1 cm, inside the first metre, so with gain 1 it stays 7.
        QCOMPARE(samples[1], 7u);

        std::vector<unsigned short> out;
        // At resolution 50 the four entries lie at 0, 0.5, 1 and 1.5 m. 70000 at 0.5 m does not
        // fit 16 bits and becomes 0xFFFE. Input markers become the 16-bit marker 0xFFFF.
        TvgNamespace::removeTvgFromMeasurement({0xFFFFFFFFu, 70000u, 10u, 0xFFFFFFFFu}, out, 50, 20.0f,
                                               Frequency50kHz, 1.0f);
        QCOMPARE(out.size(), std::size_t(4));
        QCOMPARE(out[0], (unsigned short)0xFFFF);
        QCOMPARE(out[1], (unsigned short)0xFFFE);
        QCOMPARE(out[2], (unsigned short)9); // 10 / 10^0.0016 at 1 m
        QCOMPARE(out[3], (unsigned short)0xFFFF);
    }

    // The largest sample the board's samples are clamped to, far out with
    // the TVG setting 20 and gain 1 (about 250 m on): still an echo, in the
    // echogram and in the scope.
    void strongFarEchoIsNoMark_data()
    {
        QTest::addColumn<int>("resolution");
        QTest::addColumn<int>("index");
        QTest::addColumn<float>("gain");
        QTest::newRow("250 m at 10 cm") << 10 << 2500 << 1.0f;
        QTest::newRow("400 m at 10 cm") << 10 << 4000 << 1.0f;
        QTest::newRow("first metre, gain below 1") << 1 << 50 << 1.0e-6f;
    }
    void strongFarEchoIsNoMark()
    {
        QFETCH(int, resolution);
        QFETCH(int, index);
        QFETCH(float, gain);
        std::vector<unsigned int> samples(std::size_t(index) + 1, 65278u);
        TvgNamespace::applyTvgToMeasurement_3(samples, resolution, 20.0f, Frequency200kHz, gain);
        QVERIFY(samples.back() != 0xFFFFFFFFu);
        // The board's clamped maximum, once multiplied, saturates to 0xFFFFFFFE and not to the
        // marker value. Undoing the gain must then not produce the 16-bit marker either.
        QCOMPARE(samples.back(), 0xFFFFFFFEu);
        std::vector<unsigned short> scope;
        TvgNamespace::removeTvgFromMeasurement(samples, scope, resolution, 20.0f, Frequency200kHz, gain);
        QVERIFY(scope.back() != 0xFFFF);
    }

    void zeroResolutionLeavesSamples()
    {
        // A resolution of zero or below leaves the samples as they are, and removal produces no
        // output at all.
        std::vector<unsigned int> samples{10, 20, 30};
        TvgNamespace::applyTvgToMeasurement_3(samples, 0, 20.0f, Frequency200kHz, 1.0f);
        QCOMPARE(samples, (std::vector<unsigned int>{10, 20, 30}));
        TvgNamespace::applyTvgToMeasurement_3(samples, -4, 20.0f, Frequency200kHz, 1.0f);
        QCOMPARE(samples, (std::vector<unsigned int>{10, 20, 30}));
        std::vector<unsigned short> out;
        TvgNamespace::removeTvgFromMeasurement(samples, out, 0, 20.0f, Frequency200kHz, 1.0f);
        QVERIFY(out.empty());
    }

    void removeUndoesApply()
    {
        // 0.5 m and 1.0 m undo with the same factor, as both fall in the first metre.
        QCOMPARE(TvgNamespace::removeTvg(4000, 0.5f, 20.0f, Frequency200kHz, 1.0f),
                 TvgNamespace::removeTvg(4000, 1.0f, 20.0f, Frequency200kHz, 1.0f));
        std::vector<unsigned int> samples(300, 1000);
        TvgNamespace::applyTvgToMeasurement_3(samples, 1, 20.0f, Frequency200kHz, 2.0f);
        const unsigned int back = TvgNamespace::removeTvg(samples[250], 2.5f, 20.0f, Frequency200kHz, 2.0f);
        // Applying the gain at 2.5 m and removing it again may lose one count to truncation: 1000
        // comes back as 999 or 1000.
        QVERIFY(back >= 999 && back <= 1000);
        // The absorption coefficient for 200 kHz at 15 °C is 60. For 50 kHz at -100 °C it is 16,
        // the α these rows use.
        QCOMPARE(TvgNamespace::alphaFromFrequencyAndTemperature(Frequency200kHz, 15.0f), 60.0f);
        QCOMPARE(TvgNamespace::alphaFromFrequencyAndTemperature(Frequency50kHz, -100.0f), 16.0f);
    }

    void expectedAmplitudes()
    {
        // Range below 1 m: every entry lies in the first metre.
        const std::vector<unsigned short> shallow =
            TvgNamespace::calculateExpectedSignalAmplitudes(100, 0.5f, 0.0f, 1000.0f, 1.0f, 1.0f, 20.0f,
                                                            Frequency200kHz);
        // A zero range yields all zeros as well, and a count of zero yields an empty curve.
        QCOMPARE(shallow, std::vector<unsigned short>(100, 0));
        QCOMPARE(TvgNamespace::calculateExpectedSignalAmplitudes(10, 0.0f, 0.0f, 1000.0f, 1.0f, 1.0f, 20.0f,
                                                                 Frequency200kHz),
                 std::vector<unsigned short>(10, 0));
        QVERIFY(TvgNamespace::calculateExpectedSignalAmplitudes(0, 10.0f, 0.0f, 1.0f, 1.0f, 1.0f, 20.0f,
                                                                Frequency200kHz)
                    .empty());

        // 10 m over 100 entries: 10 per metre; the first ten repeat entry 10.
        const std::vector<unsigned short> curve = TvgNamespace::calculateExpectedSignalAmplitudes(
            100, 10.0f, 20.0f, 100.0f, 1.0f, 1.0f, 20.0f, Frequency50kHz);
        QCOMPARE(curve[0], curve[10]);
        // The curve is 1000 divided by the TVG factor. At 1 m and 50 kHz that is 1000 / 10^0.0016.
        // At 5 m (entry 50) it is 1000 / (25 x 10^0.008).
        QCOMPARE(int(curve[10]), int(1000.0 / std::pow(10.0, 0.0016)));
        QCOMPARE(int(curve[50]), int(1000.0 / (25.0 * std::pow(10.0, 0.008))));
        // Saturates at the top of 16 bits instead of wrapping.
        const std::vector<unsigned short> loud = TvgNamespace::calculateExpectedSignalAmplitudes(
            20, 10.0f, 60.0f, 1000.0f, 1.0f, 1.0f, 0.0f, Frequency50kHz);
        QCOMPARE(loud[19], (unsigned short)65535);
    }
};

ES_TEST(TvgTest)
#include "tvgtest.moc"
