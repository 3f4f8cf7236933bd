#include "chaindetectionrate.h"
#include "testregistry.h"

#include <QTest>

#include <random>

namespace {
// Each row: three series of 30 pings after 10 to build the tracks, on seeded
// seas (the same pings on every run). A row asserts no rate, only that not
// one ping goes grossly wrong (the other echo published, the search begun
// behind the floor); the rates are the processing benchmark's.
constexpr int kSeries = 3;
constexpr int kPings = 30;
constexpr int kWarmup = 10;
}

// The bottom through the data sender's chain on seas with other echoes than
// the bottom's: a multiple under it, a scattering layer over it, and a floor
// just behind the blanking, where the search must still begin in front of it.
class BottomAmongEchoesTest : public QObject
{
    Q_OBJECT
private slots:
    // A multiple is weaker than its echo as received, but the time-varied
    // gain lifts it over the bottom; a layer 6 dB under the bottom lies at
    // any depth. Neither is ever published.
    void neitherAMultipleNorALayerIsTheBottom_data()
    {
        QTest::addColumn<double>("snrDb");
        QTest::addColumn<double>("multipleDb");
        QTest::addColumn<int>("layerPercent");
        for (const double snr : {10.0, 20.0}) {
            for (const double under : {6.0, 12.0})
                QTest::addRow("multiple %g dB under at %g dB", under, snr) << snr << under << 0;
        }
        for (const int percent : {25, 33, 50, 75})
            QTest::addRow("layer at %d %% of the depth", percent) << 20.0 << 0.0 << percent;
    }
    void neitherAMultipleNorALayerIsTheBottom()
    {
        QFETCH(double, snrDb);
        QFETCH(double, multipleDb);
        QFETCH(int, layerPercent);
        // 20 m under a multiple (twice and three times inside the ping), 35 m under a layer.
        const int bottom = layerPercent > 0 ? 875 : 500;
        const int layerTop = bottom * layerPercent / 100;
        const ChainDetection::Sea sea = [=](int at) {
            SyntheticPing::Shape shape = ChainDetection::seaFloor(at, snrDb);
            shape.multipleDb = multipleDb;
            shape.layer = layerPercent > 0 ? layerTop : -1;
            return shape;
        };
        const ChainDetection::Rate rate =
            ChainDetection::rate(sea, bottom, bottom, kSeries, kPings, kWarmup, 68u + unsigned(layerPercent));
        const int onTheOtherEcho = layerPercent > 0
                                       ? ChainDetection::reportedBetween(rate, layerTop - bottom - 2,
                                                                         layerTop + 40 - bottom)
                                       : ChainDetection::reportedBetween(rate, bottom - 10, bottom + 10)
                                             + ChainDetection::reportedBetween(rate, 2 * bottom - 10, 2 * bottom + 10);
        QVERIFY2(onTheOtherEcho == 0, qPrintable(QStringLiteral("%1 of %2 pings published the other echo, %3 % the bottom")
                                                     .arg(onTheOtherEcho).arg(rate.measured).arg(rate.percent())));
    }

    // A floor 1.6 to 1.9 m under the transducer, 2 to 10 samples behind the
    // 1.5 m blanking on the 100 m range, where the search starts by the
    // signal's strength: it never starts behind the floor's echo.
    void theSearchBeginsInFrontOfAFloorBehindTheBlanking_data()
    {
        QTest::addColumn<double>("snrDb");
        QTest::addColumn<int>("floor");
        for (const double snr : {10.0, 20.0}) {
            for (const int floor : {40, 42, 45, 47})
                QTest::addRow("%.2f m at %g dB", floor * 0.04, snr) << snr << floor;
        }
    }
    void theSearchBeginsInFrontOfAFloorBehindTheBlanking()
    {
        QFETCH(double, snrDb);
        QFETCH(int, floor);
        const ChainDetection::Sea sea = [snrDb](int at) { return ChainDetection::seaFloor(at, snrDb); };
        const ChainDetection::Rate rate = ChainDetection::rate(sea, floor, floor, kSeries, kPings, kWarmup, 16u);
        QVERIFY2(rate.startedBehind == 0, qPrintable(QStringLiteral("%1 of %2 pings searched from behind the floor, %3 % found it")
                                                        .arg(rate.startedBehind).arg(rate.measured).arg(rate.percent())));
    }

    // Records whose samples are random but all within the board's range pass
    // every check of the record; their rising edges lie everywhere. A track
    // held on a floor must not follow them: no valid depth but the floor's,
    // also under a software gain, which lifts such a ping beyond 16 bits.
    void randomSamplesAreNeverADepth_data()
    {
        QTest::addColumn<int>("combinedGain");
        QTest::addColumn<int>("softwareGain");
        QTest::addColumn<unsigned>("seed");
        for (const auto& gain : {qMakePair(1, 1), qMakePair(2, 3), qMakePair(3, 6)}) {
            for (unsigned seed : {1u, 2u, 3u})
                QTest::addRow("software gain %d, seed %u", gain.second, seed) << gain.first << gain.second << seed;
        }
    }
    void randomSamplesAreNeverADepth()
    {
        QFETCH(int, combinedGain);
        QFETCH(int, softwareGain);
        QFETCH(unsigned, seed);
        constexpr int kFloor = 875; // 35 m
        constexpr int kFloorPings = 20;
        constexpr int kRandomPings = 40;
        DataSenderFixture f;
        f.transceiver.measuring[0]->setStartingPositionOfSamples(ChainDetection::kStartingPosition);
        f.transducerSetup(0)->setCombinedGain_WithoutMarkSignal(combinedGain);
        f.transducerSetup(0)->setSoftwareGain(softwareGain);
        SyntheticPing::Generator generator(seed);
        SyntheticPing::Shape floor = ChainDetection::seaFloor(kFloor, 28.0);
        floor.noiseRms = 40.0;
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> sample(0, 65278);
        int onFloor = 0;
        QStringList astray;
        for (int ping = 0; ping < kFloorPings + kRandomPings; ++ping) {
            std::vector<unsigned short> samples = generator.make(floor);
            if (ping >= kFloorPings) {
                for (unsigned short& s : samples)
                    s = static_cast<unsigned short>(sample(random));
            }
            std::fill(samples.begin(), samples.begin() + ChainDetection::kStartingPosition, 0);
            f.ping(samples, 0);
            const bool valid = f.record(0).depthValues().isValid();
            const int index = f.record(0).bottomIndex();
            if (!valid)
                continue;
            if (std::abs(index - kFloor) <= 10)
                ++onFloor;
            else
                astray << QStringLiteral("ping %1 at %2").arg(ping).arg(index);
        }
        QVERIFY2(onFloor > 0, "the floor was never found");
        QVERIFY2(astray.isEmpty(), qPrintable(astray.join(QStringLiteral(", "))));
    }
};

ES_TEST_JUNCTIONBOX(BottomAmongEchoesTest)
#include "bottomamongechoestest.moc"
