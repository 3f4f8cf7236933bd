/*
 * Tests for the record one channel keeps of its last ping. They cover its defaults, the halving
 * and capping of filtered samples to 16 bits, the throttled log of samples over the top,
 * little-endian filtered bytes, flat and range-zoned noise removal, the two cuts, and the
 * DepthValues accessors. Each slot builds its own record. The tests that touch ThrottledLog change
 * its interval or clock, and forget held lines, so that nothing is written into a later test.
 */
#include "net/throttledlog.h"
#include "processing/es_chanelmeasurementdata.h"
#include "ptypair.h"
#include "testregistry.h"

#include <QTest>

// The per-channel record of the last ping: conversions, noise removal and cuts.
class ChannelMeasurementDataTest : public QObject
{
    Q_OBJECT
private slots:
    void defaults()
    {
        Es_chanelMeasurementData record;
        // A fresh record holds a 5041-byte binary measurement and a 500-byte reduced echo, both
        // all 0xFF, 5000 bytes of blank data, a 2500-sample vector of zeros, "-/-" stamps and no
        // valid depth.
        QCOMPARE(record.getCompleteBinaryMeasurement(), QByteArray(5041, char(0xFF)));
        QCOMPARE(record.getReducedMeasurementData(), QByteArray(500, char(0xFF)));
        QCOMPARE(record.getBlankData().size(), 5000);
        QCOMPARE(record.getCompleteMeasurementVectorRef(), std::vector<unsigned int>(2500, 0));
        QCOMPARE(record.receivedDateStamp(), QStringLiteral("-/-"));
        QCOMPARE(record.receivedTimeStamp(), QStringLiteral("-/-"));
        QVERIFY(!record.depthValues().isValid());
    }

    void filteredVectorHalvesAndCaps()
    {
        Es_chanelMeasurementData record;
        // Lines of this log held by the classes before would be told with it.
        ThrottledLog::forgetAll();
        // An interval of 0 writes the line within the call, so ignoreMessage can match it; the
        // interval goes back to -1 before the checks.
        ThrottledLog::setIntervalOverride(0);
        QTest::ignoreMessage(QtDebugMsg, "!!! To high (setFilteredMeasurementVector): 4294967295 (2 samples of the ping)");
        // Worked: 131067 / 2 = 65533 and 131068 / 2 = 65534 by integer halving, 3 / 2 = 1, and
        // 0xFFFFFFFF is held at 65534. The expected line names that value and counts two samples,
        // one line for all of them.
        record.setFilteredMeasurementVector(std::vector<unsigned int>{131067, 131068, 0xFFFFFFFFu, 3});
        ThrottledLog::setIntervalOverride(-1);
        QCOMPARE(record.filteredMeasurementVector(), (std::vector<unsigned short>{65533, 65534, 65534, 1}));
        // An empty input leaves the filtered vector empty, not at its old size.
        record.setFilteredMeasurementVector(std::vector<unsigned int>());
        QVERIFY(record.filteredMeasurementVector().empty());
    }

    // A strong echo runs over on every ping: a minute of pings with 300
    // samples over leaves a line for its first ping and one for the pings
    // held back, not a line a sample.
    void samplesOverTheTopAreCountedNotLoggedEach()
    {
        // The clock is static so that the lambda, which captures nothing, can read it. 80 pings
        // 750 ms apart make one minute.
        static qint64 nowMs = 0;
        nowMs = 1000000000;
        ThrottledLog::setClock([] { return nowMs; });
        std::vector<unsigned int> ping(2500, 1000);
        // Samples 700 to 999 are 300 samples at 200000, over 65534 even after halving.
        std::fill(ping.begin() + 700, ping.begin() + 1000, 200000u);
        Es_chanelMeasurementData record;
        const QStringList written = HardwareTest::captureLog([&] {
            for (int i = 0; i < 80; ++i) {
                record.setFilteredMeasurementVector(ping);
                nowMs += 750;
            }
        });
        ThrottledLog::setClock(nullptr);
        // The lines still held would be told at the interval's end, in a later test.
        ThrottledLog::forgetAll();
        QCOMPARE(record.filteredMeasurementVector()[800], quint16(65534));
        // At most 7 lines come from 80 pings with 300 samples over the top on each one.
        QVERIFY2(written.size() <= 7, qPrintable(written.join('\n').left(2000)));
        QVERIFY2(written.first().endsWith("200000 (300 samples of the ping)"), qPrintable(written.first()));
        QVERIFY2(written.last().contains("more like it"), qPrintable(written.last()));
    }

    void filteredBytesAreLittleEndian()
    {
        Es_chanelMeasurementData record;
        record.setFilteredMeasurementVector(std::vector<unsigned short>{1, 256});
        // 1 becomes 01 00 and 256 becomes 00 01: the low byte goes first.
        QCOMPARE(record.getFilteredMeasurementData(), QByteArray::fromHex("01000001"));
    }

    void noiseRemoval()
    {
        Es_chanelMeasurementData record;
        record.setCompleteMeasurementVector({99, 100, 0xFFFFFFFFu, 5, 101});
        // Samples under the level (99, 5) become 0. Those at or over it (100, 101) stay as they
        // are and are not reduced. The marker 0xFFFFFFFF is kept.
        record.substractNoise(100);
        QCOMPARE(record.getCompleteMeasurementVectorRef(), (std::vector<unsigned int>{0, 100, 0xFFFFFFFFu, 0, 101}));
    }

    void zonedNoiseRemoval_data()
    {
        QTest::addColumn<float>("range");
        QTest::addColumn<std::vector<unsigned int>>("expected");
        // Ten samples of 50; levels: deep 60, to 25 m 40, to 50 m 55, to 100 m 70.
        QTest::newRow("20 m: one zone") << 20.0f << std::vector<unsigned int>(10, 50);
        // The ten samples share the range, so at 100 m each stands for 10 m and the rows show
        // which of them fall in a zone whose level is over 50.
        QTest::newRow("40 m: beyond 25 m untouched")
            << 40.0f << std::vector<unsigned int>{50, 50, 50, 50, 50, 50, 50, 50, 50, 50};
        QTest::newRow("100 m: 25-50 m cleared, 50-100 m cleared")
            << 100.0f << std::vector<unsigned int>{50, 50, 0, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("200 m: deep zone at its own level")
            << 200.0f << std::vector<unsigned int>{50, 0, 0, 0, 0, 50, 50, 50, 50, 50};
    }
    void zonedNoiseRemoval()
    {
        QFETCH(float, range);
        QFETCH(std::vector<unsigned int>, expected);
        Es_chanelMeasurementData record;
        record.setRange(range);
        record.setCompleteMeasurementVector(std::vector<unsigned int>(10, 50));
        record.substractNoise(40, 40, 55, 70);
        QCOMPARE(record.getCompleteMeasurementVectorRef(), expected);
    }

    void cuts()
    {
        Es_chanelMeasurementData record;
        record.setCompleteMeasurementVector({1, 2, 3, 4});
        // Starts of 0, of 4 (the vector's size), of 9 and of -3 all leave the four samples as they
        // are.
        for (int start : {0, 4, 9, -3}) {
            record.setCalculatedStartingIndex(start);
            record.cutOutSignal_InFrontOf_CalculatedStartingIndex();
        }
        QCOMPARE(record.getCompleteMeasurementVectorRef(), (std::vector<unsigned int>{1, 2, 3, 4}));
        record.setCalculatedStartingIndex(2);
        // A start of 2 zeroes samples 0 and 1 and keeps the rest.
        record.cutOutSignal_InFrontOf_CalculatedStartingIndex();
        QCOMPARE(record.getCompleteMeasurementVectorRef(), (std::vector<unsigned int>{0, 0, 3, 4}));
        // Indexes of 4 (the size) and -1 change nothing.
        record.cutOffSamplesAboveIndex(4);
        record.cutOffSamplesAboveIndex(-1);
        QCOMPARE(record.getCompleteMeasurementVectorRef(), (std::vector<unsigned int>{0, 0, 3, 4}));
        // An index of 3 zeroes sample 3 onward, here only the last sample.
        record.cutOffSamplesAboveIndex(3);
        QCOMPARE(record.getCompleteMeasurementVectorRef(), (std::vector<unsigned int>{0, 0, 3, 0}));
    }

    void depthValues()
    {
        // The constructor takes the transducer, keel and surface depths, then validity, then
        // quality.
        const DepthValues depths(12.3f, 11.8f, 13.8f, true, 7);
        QCOMPARE(depths.getTransducerDpt(), 12.3f);
        QCOMPARE(depths.getKeelDpt(), 11.8f);
        QCOMPARE(depths.getSurfaceDpt(), 13.8f);
        QVERIFY(depths.isValid());
        QCOMPARE(depths.getQuality(), 7);
    }
};

ES_TEST(ChannelMeasurementDataTest)
#include "channelmeasurementdatatest.moc"
