#include "chaindetectionrate.h"
#include "testregistry.h"

#include <QSignalSpy>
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

// The largest sample of a board whose receiver saturates where the
// processing holds every sample, and of one whose converter gives its full
// scale.
constexpr int kReceiverTop = 65278;
constexpr int kConverterTop = 65535;

// A 35 m floor over the data sender's chain, seeded, and pings whose samples
// are random from 0 up to a board's largest, at a combined and software gain.
class FloorOrRandomPings
{
public:
    static constexpr int kFloor = 875; // 35 m

    FloorOrRandomPings(int combinedGain, int softwareGain, unsigned seed, int top = kReceiverTop)
        : m_generator(seed)
        , m_floor(ChainDetection::seaFloor(kFloor, 28.0))
        , m_random(seed)
        , m_top(top)
    {
        m_fixture.transceiver.measuring[0]->setStartingPositionOfSamples(ChainDetection::kStartingPosition);
        m_fixture.transducerSetup(0)->setCombinedGain_WithoutMarkSignal(combinedGain);
        m_fixture.transducerSetup(0)->setSoftwareGain(softwareGain);
        m_floor.noiseRms = 40.0;
    }
    // One ping of the floor, of noise without it, or of random samples.
    enum class Ping { Floor, NoEcho, Random };
    void ping(Ping kind)
    {
        SyntheticPing::Shape shape = m_floor;
        if (kind == Ping::NoEcho)
            shape.bottom = -1;
        std::vector<unsigned short> samples = m_generator.make(shape);
        if (kind == Ping::Random) {
            // As the board sent them: the data sender holds them itself.
            std::uniform_int_distribution<int> sample(0, m_top);
            for (unsigned short& s : samples)
                s = static_cast<unsigned short>(sample(m_random));
        }
        std::fill(samples.begin(), samples.begin() + ChainDetection::kStartingPosition, 0);
        m_fixture.ping(samples, 0);
    }
    bool valid() { return m_fixture.record(0).depthValues().isValid(); }
    int index() { return m_fixture.record(0).bottomIndex(); }
    bool onFloor() { return valid() && std::abs(index() - kFloor) <= 10; }

private:
    DataSenderFixture m_fixture;
    SyntheticPing::Generator m_generator;
    SyntheticPing::Shape m_floor;
    std::mt19937 m_random;
    int m_top;
};
}

// The bottom through the data sender's chain on seas with other echoes than
// the bottom's: a multiple under it, a scattering layer over it, a floor
// just behind the blanking, where the search must still begin in front of it,
// and reverberation near the transducer over a weak floor.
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

    // Reverberation near the transducer (speckle 20 dB over the noise there,
    // falling by 20 dB over 6 m) over a 20 m floor only 6 dB over the noise:
    // its windows scatter from ping to ping, so one just behind the blanking
    // often outdoes the few samples in front of it, and a search started
    // there takes the speckle's rising edges for the bottom, a false shallow
    // depth. Not one ping of these seeded ones publishes a depth above the floor.
    void reverberationIsNeverADepth()
    {
        constexpr int kFloor = 500;
        const ChainDetection::Sea sea = [](int at) { return ChainDetection::reverberantSea(at, 6.0); };
        const ChainDetection::Rate rate = ChainDetection::rate(sea, kFloor, kFloor, kSeries, kPings, kWarmup, 4u);
        const int above = ChainDetection::reportedAbove(rate);
        QVERIFY2(above == 0, qPrintable(QStringLiteral("%1 of %2 pings published a depth above the floor")
                                            .arg(above).arg(rate.measured)));
    }

    // Records whose samples are random pass every check of the record, also
    // those of a converter that gives its full scale (held at the top by the
    // data sender); their rising edges lie everywhere. A track
    // held on a floor must not follow them: no valid depth but the floor's,
    // also under a software gain, which lifts such a ping beyond 16 bits.
    void randomSamplesAreNeverADepth_data()
    {
        QTest::addColumn<int>("combinedGain");
        QTest::addColumn<int>("softwareGain");
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<int>("top");
        for (const int top : {kReceiverTop, kConverterTop}) {
            for (const auto& gain : {qMakePair(1, 1), qMakePair(2, 3), qMakePair(3, 6)}) {
                for (unsigned seed : {1u, 2u, 3u})
                    QTest::addRow("up to %d, software gain %d, seed %u", top, gain.second, seed)
                        << gain.first << gain.second << seed << top;
            }
        }
    }
    void randomSamplesAreNeverADepth()
    {
        QFETCH(int, combinedGain);
        QFETCH(int, softwareGain);
        QFETCH(unsigned, seed);
        QFETCH(int, top);
        constexpr int kFloorPings = 20;
        constexpr int kRandomPings = 40;
        FloorOrRandomPings pings(combinedGain, softwareGain, seed, top);
        int onFloor = 0;
        QStringList astray;
        for (int ping = 0; ping < kFloorPings + kRandomPings; ++ping) {
            pings.ping(ping < kFloorPings ? FloorOrRandomPings::Ping::Floor : FloorOrRandomPings::Ping::Random);
            if (!pings.valid())
                continue;
            if (pings.onFloor())
                ++onFloor;
            else
                astray << QStringLiteral("ping %1 at %2").arg(ping).arg(pings.index());
        }
        QVERIFY2(onFloor > 0, "the floor was never found");
        QVERIFY2(astray.isEmpty(), qPrintable(astray.join(QStringLiteral(", "))));
    }

    // Pings that are noise from end to end tell nothing of where the bottom
    // is: however long they last, the range search stays where the floor was,
    // and the floor is back within a cold start's pings (two to fill the
    // filter, six for a track) once they end. Quiet pings without an echo
    // still move the search on.
    void loudPingsKeepTheRangeQuietOnesMoveIt_data()
    {
        QTest::addColumn<bool>("loud");
        QTest::addColumn<int>("combinedGain");
        QTest::addColumn<int>("softwareGain");
        QTest::addColumn<int>("top");
        for (const int top : {kReceiverTop, kConverterTop}) {
            QTest::addRow("random samples up to %d", top) << true << 1 << 1 << top;
            QTest::addRow("random samples up to %d, software gain 6", top) << true << 3 << 6 << top;
        }
        QTest::newRow("no echo, quiet noise") << false << 1 << 1 << kReceiverTop;
    }
    void loudPingsKeepTheRangeQuietOnesMoveIt()
    {
        QFETCH(bool, loud);
        QFETCH(int, combinedGain);
        QFETCH(int, softwareGain);
        QFETCH(int, top);
        constexpr int kFloorPings = 20;
        constexpr int kFaultPings = 60;
        constexpr int kColdStartPings = 8;
        using Ping = FloorOrRandomPings::Ping;
        FloorOrRandomPings pings(combinedGain, softwareGain, 7u, top);
        for (int i = 0; i < kFloorPings; ++i)
            pings.ping(Ping::Floor);
        QVERIFY2(pings.onFloor(), "the floor was not found before the fault");
        QSignalSpy rangeChanges(BottomDetection::instance(1), &BottomDetection::needToChangeSensorRange);
        for (int i = 0; i < kFaultPings; ++i)
            pings.ping(loud ? Ping::Random : Ping::NoEcho);
        if (!loud) {
            QVERIFY2(rangeChanges.count() > 0, "pings without an echo did not move the search");
            return;
        }
        QCOMPARE(rangeChanges.count(), 0);
        int taken = 0;
        do {
            pings.ping(Ping::Floor);
            ++taken;
        } while (!pings.onFloor() && taken < kColdStartPings);
        QVERIFY2(pings.onFloor(), "the floor was not back within a cold start's pings");
    }
};

ES_TEST_JUNCTIONBOX(BottomAmongEchoesTest)
#include "bottomamongechoestest.moc"
