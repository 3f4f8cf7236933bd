#include "chaindetectionrate.h"
#include "testregistry.h"

#include <QMap>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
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

// One sea through the data sender's chain, its range changed as the unit
// changes it: the resolution, the range, the pulse and the 1.5 m blanking in
// samples of the new resolution.
class RangeChangedSea
{
public:
    RangeChangedSea(const SyntheticPing::Shape& at4cm, unsigned seed)
        : m_generator(seed)
        , m_sea(at4cm)
    {
        setRange(4, 200);
    }
    // Resolution in cm per sample, pulse length in us.
    void setRange(int resolution, int pulse)
    {
        static const QMap<int, int> kRangeIndexes{{2, 3}, {4, 4}, {8, 5}};
        ES_transducerMeasuringParameters* p = m_fixture.transceiver.measuring[0];
        DataSenderFixture::setResolution(p, resolution, kRangeIndexes.value(resolution));
        p->setStartingPositionOfSamples(150 / resolution);
        p->setPulseWidth(pulse);
        m_shape = ChainDetection::sampledAs(m_sea, resolution, pulse);
    }
    // Pings on a range, so that the detector settles there.
    void settle(int resolution, int pulse)
    {
        setRange(resolution, pulse);
        for (int i = 0; i < 20; ++i)
            ping();
    }
    // Another range; `afresh` as the range's automatic function changes it,
    // on a bottom lost: the detector starts afresh. The pings that follow
    // unsearched, while the detector fills its buffers.
    int change(int resolution, int pulse, bool afresh)
    {
        if (afresh)
            BottomDetection::instance(1)->resetParameters();
        setRange(resolution, pulse);
        return afresh ? 2 : 0;
    }
    void ping()
    {
        std::vector<unsigned short> samples = m_generator.make(m_shape);
        // The transceiver sends nothing in front of its starting position.
        std::fill(samples.begin(), samples.begin() + m_fixture.transceiver.measuring[0]->StartingPositionOfSamples(), 0);
        m_fixture.ping(samples, 0);
    }
    bool valid() const { return m_fixture.record(0).depthValues().isValid(); }
    int error() const { return m_fixture.record(0).bottomIndex() - m_shape.bottom; }
    // A depth shallower than the floor: in the reverberation.
    bool above() const { return valid() && error() < -2; }
    // A depth on the floor's echo, which rises over `rise` samples.
    bool onEcho() const { return valid() && error() >= -2 && error() <= m_shape.rise + 1; }
    bool startedBehindFloor() const { return BottomDetection::instance(1)->getStartingIndex() > m_shape.bottom; }

private:
    DataSenderFixture m_fixture;
    SyntheticPing::Generator m_generator;
    SyntheticPing::Shape m_sea;
    SyntheticPing::Shape m_shape;
};
}

// The bottom through the data sender's chain on seas with other echoes than
// the bottom's: a multiple under it, a scattering layer over it, a floor
// just behind the blanking, where the search must still begin in front of it,
// and reverberation near the transducer over a weak floor.
class BottomAmongEchoesTest : public QObject
{
    Q_OBJECT
private:
    // Ranges by their resolution in cm per sample and their pulse in us.
    struct Range
    {
        const char* name;
        int resolution;
        int pulse;
    };
    // Changes between ranges by hand (the detector keeps its tracks) and by
    // the range's automatic function (the detector starts afresh).
    static void rangeChanges(const QVector<QPair<Range, Range>>& changes)
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("fromPulse");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("toPulse");
        QTest::addColumn<bool>("afresh");
        for (const bool afresh : {false, true}) {
            for (const QPair<Range, Range>& change : changes)
                QTest::addRow("%s, %s to %s", afresh ? "automatic" : "by hand", change.first.name, change.second.name)
                    << change.first.resolution << change.first.pulse << change.second.resolution
                    << change.second.pulse << afresh;
        }
    }
    static constexpr Range k50m{"50 m", 2, 100};
    static constexpr Range k100m{"100 m", 4, 200};
    static constexpr Range k200m{"200 m", 8, 400};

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

    // Reverberation over a 20 m floor 6 dB over the noise, the range changed
    // by hand or by the range's automatic function: the pings kept as
    // received are then of the old sampling, or there are none, and one
    // ping's speckle just behind the blanking must not start the search
    // there. The eight searched pings after the change publish no more depths
    // above the floor than the eight before it.
    void aRangeChangeBringsNoDepthsInTheReverberation_data()
    {
        rangeChanges({{k100m, k50m}, {k50m, k100m}, {k100m, k200m}});
    }
    void aRangeChangeBringsNoDepthsInTheReverberation()
    {
        QFETCH(int, from);
        QFETCH(int, fromPulse);
        QFETCH(int, to);
        QFETCH(int, toPulse);
        QFETCH(bool, afresh);
        constexpr int kCounted = 8;
        constexpr unsigned kSeries = 24;
        int before = 0;
        int after = 0;
        for (unsigned series = 0; series < kSeries; ++series) {
            RangeChangedSea sea(ChainDetection::reverberantSea(500, 6.0), 40u + series);
            sea.settle(from, fromPulse);
            for (int i = 0; i < kCounted; ++i) {
                sea.ping();
                before += sea.above() ? 1 : 0;
            }
            const int unsearched = sea.change(to, toPulse, afresh);
            for (int i = 0; i < unsearched + kCounted; ++i) {
                sea.ping();
                after += i >= unsearched && sea.above() ? 1 : 0;
            }
        }
        QVERIFY2(after <= before, qPrintable(QStringLiteral("%1 pings after the change published a depth above the floor, %2 before it")
                                                 .arg(after).arg(before)));
    }

    // A floor 1.8 m under the transducer, just behind the 1.5 m blanking:
    // while the search waits for pings of the new sampling before it may
    // start right behind the blanking on them, it never starts behind the
    // floor, and the floor is published on its echo by the eighth searched
    // ping after the change (a fresh start takes two pings to fill the
    // buffers and six to build a track).
    void aFloorBehindTheBlankingIsFoundAfterARangeChange_data()
    {
        // On 200 m the floor lies in front of the search's least start (2 m).
        rangeChanges({{k100m, k50m}, {k50m, k100m}, {k200m, k100m}});
    }
    void aFloorBehindTheBlankingIsFoundAfterARangeChange()
    {
        QFETCH(int, from);
        QFETCH(int, fromPulse);
        QFETCH(int, to);
        QFETCH(int, toPulse);
        QFETCH(bool, afresh);
        constexpr int kSearched = 8;
        constexpr unsigned kSeries = 6;
        QStringList astray;
        for (unsigned series = 0; series < kSeries; ++series) {
            RangeChangedSea sea(ChainDetection::seaFloor(45, 20.0), 60u + series);
            sea.settle(from, fromPulse);
            const int unsearched = sea.change(to, toPulse, afresh);
            bool found = false;
            for (int i = 0; i < unsearched + kSearched; ++i) {
                sea.ping();
                if (i < unsearched)
                    continue;
                if (sea.startedBehindFloor())
                    astray << QStringLiteral("seed %1: ping %2 searched from behind the floor").arg(60u + series).arg(i);
                found = found || sea.onEcho();
            }
            if (!found)
                astray << QStringLiteral("seed %1: the floor was not published").arg(60u + series);
        }
        QVERIFY2(astray.isEmpty(), qPrintable(astray.join(QStringLiteral(", "))));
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
