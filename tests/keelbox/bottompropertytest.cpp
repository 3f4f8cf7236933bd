#include "diagnosticsdefaults.h"
#include "syntheticping.h"
#include "testregistry.h"

#include <QTest>

// Seeded synthetic pings with a bottom echo at a known sample: at 10 dB SNR
// or more the bottom is found within 2 samples in nearly every ping. The true
// sample is the echo's onset, its first sample (the echo rises there at once).
// The raw-data border search returns the last raw sample below 1.2 x the
// removed noise level in front of the echo: one sample shallow as a rule, and
// three or more where the two noise samples just in front both lie above that
// threshold (about one raw noise sample in ten does, so about one ping in a
// hundred). Over 10,000 pings that leaves about 98.5 % within 2 samples at
// 10 dB. This runs 1,000 pings (kept short under the sanitizers) and holds the
// rate above 96 %; bench_processing runs the full 10,000, reports 10, 6 and
// 3 dB and the errors before and after the raw-data border search.
class BottomPropertyTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { diagnosticsAtDefaults(); }
    // Detection marks its own diagnostics setting (the file logging importance).
    void cleanup() { diagnosticsAtDefaults(); }

    void bottomWithinTwoSamples_data()
    {
        QTest::addColumn<double>("snrDb");
        QTest::addColumn<unsigned>("seed");
        QTest::newRow("10 dB") << 10.0 << 101u;
        QTest::newRow("20 dB") << 20.0 << 202u;
    }
    void bottomWithinTwoSamples()
    {
        QFETCH(double, snrDb);
        QFETCH(unsigned, seed);
        const SyntheticPing::Rate rate = SyntheticPing::detectionRate(snrDb, 10, 50, 10, seed);
        QCOMPARE(rate.measured, 500);
        QVERIFY2(rate.percent() >= 96.0, qPrintable(QStringLiteral("%1 % within 2 samples").arg(rate.percent())));
    }

    // A bottom 1.6 to 1.9 m under the transducer at 2 cm per sample (the
    // 50 m range) just behind the 1.5 m blanking, where the ping's filter
    // starts and the search begins: found as often as a deep one.
    void shallowBottomWithinTwoSamples()
    {
        SyntheticPing::Parameters parameters;
        parameters.resolution = 2;
        parameters.startingPosition = 75;
        const SyntheticPing::Rate rate = SyntheticPing::detectionRate(20.0, 10, 50, 10, 303u, 2, 80, 95, parameters);
        const int missed = rate.errors.count(SyntheticPing::Rate::kNoBottom) ? rate.errors.at(SyntheticPing::Rate::kNoBottom) : 0;
        QVERIFY2(rate.percent() >= 96.0, qPrintable(QStringLiteral("%1 % within 2 samples, %2 of %3 missed")
                                                      .arg(rate.percent()).arg(missed).arg(rate.measured)));
    }
};

ES_TEST(BottomPropertyTest)
#include "bottompropertytest.moc"
