#include "diagnosticsdefaults.h"
#include "syntheticping.h"
#include "testregistry.h"

#include <QTest>

#include <random>

// The tracked bottom across the pings of a floor that steps, through the
// junction box's per-ping chain on synthetic pings (time-varied gain on,
// the echo fading by about 3 dB from ping to ping): what the one-second
// publication makes of each ping.
class BottomTrackingTest : public QObject
{
    Q_OBJECT
private slots:
    // Detection marks its own diagnostics setting (the file logging importance).
    void cleanup() { diagnosticsAtDefaults(); }

    void stepToShallowerFloor_data()
    {
        QTest::addColumn<unsigned>("seed");
        for (unsigned seed : {1u, 2u, 3u})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }
    // From 35 m to 8 m (4 cm per sample): the old floor is never published
    // again, and the new one is by the eighth ping (a new echo is taken for
    // interference for two pings, and a new track needs six echoes).
    void stepToShallowerFloor()
    {
        QFETCH(unsigned, seed);
        BottomDetection detector;
        NoiseDetection noise;
        SyntheticPing::Generator generator(seed);
        std::mt19937 fading(seed + 100);
        std::normal_distribution<double> fade(0.0, 3.0);
        SyntheticPing::Parameters parameters;
        parameters.tvg = 13.0f;
        std::vector<unsigned int> samples;
        std::vector<unsigned int> processed;
        const auto ping = [&](int bottom) {
            SyntheticPing::Shape shape;
            shape.bottom = bottom;
            shape.snrDb = 26.0 + fade(fading);
            const float depth = SyntheticPing::process(detector, noise, generator.make(shape), parameters, samples,
                                                       processed);
            const bool published = depth >= 0.0f && detector.isBottomDetected()
                                   && detector.getAboutToLoseBottomCounter() == 0;
            return published ? detector.getLastCalculatedBottomIndex() : -1;
        };
        int index = -1;
        for (int i = 0; i < 16; ++i)
            index = ping(875);
        QVERIFY(std::abs(index - 875) <= 10);
        int firstNew = -1;
        for (int i = 0; i < 12; ++i) {
            index = ping(200);
            QVERIFY2(index < 0 || std::abs(index - 200) <= 10, qPrintable(QStringLiteral("ping %1: %2").arg(i).arg(index)));
            if (index >= 0 && firstNew < 0)
                firstNew = i;
        }
        QVERIFY(firstNew >= 0 && firstNew < 8);
    }
};

ES_TEST(BottomTrackingTest)
#include "bottomtrackingtest.moc"
