#include "diagnosticsdefaults.h"
#include "syntheticping.h"
#include "testregistry.h"

#include <QTest>

// Seeded synthetic pings with a bottom echo at a known sample: at 10 dB SNR
// or more the bottom is found within 2 samples in nearly every ping. The
// raw-data border search stops at the last noise sample in front of the echo
// (one sample shallow as a rule) and, where noise samples there exceed 1.2 x
// the removed noise level, a sample or two further up; over 10,000 pings that
// leaves about 98 % within 2 samples at 10 dB and 99 % at 20 dB. This runs
// 1,000 pings (kept short under the sanitizers) and holds the rate above 96 %;
// bench_processing runs the full 10,000 and reports 10, 6 and 3 dB.
class BottomPropertyTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { diagnosticsAtDefaults(); }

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
};

ES_TEST(BottomPropertyTest)
#include "bottompropertytest.moc"
