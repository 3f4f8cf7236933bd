#include "hardware/echosounderserialreader.h"
#include "hardware/measurementrecordcheck.h"
#include "ptypair.h"
#include "testregistry.h"
#include "transceiveremulator.h"

#include <QTest>
#include <QtEndian>

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>

using HardwareTest::captureLog;

namespace {
quint16 word(const QByteArray& record, int offset)
{
    return qFromLittleEndian<quint16>(record.constData() + offset);
}

quint16 peak(const QByteArray& record)
{
    quint16 largest = 0;
    for (int i = 0; i < 2500; ++i)
        largest = std::max(largest, word(record, 36 + 2 * i));
    return largest;
}
} // namespace

// The transceiver emulator of the test support, spoken to by the serial link.
class TransceiverEmulatorTest : public QObject
{
    Q_OBJECT
private slots:
    void aPingBringsARecordWithTheBottomAtItsDepth()
    {
        PtyPair line;
        QVERIFY(line.linkOwnName());
        TransceiverEmulator emulator(line.masterFd(), 7);
        emulator.setDepth(12.0);
        QByteArray record;
        QVERIFY(pingOverTheLink(line, &record));
        QCOMPARE(record.size(), 5041);
        QCOMPARE(word(record, 20), quint16(2500));
        QCOMPARE(word(record, 22), quint16(2));
        QCOMPARE(word(record, 24), quint16(1500));
        // 12 m at 2 cm per sample: the strongest return past the ringing is near sample 600.
        std::vector<quint16> samples(2500);
        for (int i = 0; i < 2500; ++i)
            samples[size_t(i)] = word(record, 36 + 2 * i);
        const auto strongest = std::max_element(samples.begin() + 100, samples.end());
        QVERIFY(qAbs(int(strongest - samples.begin()) - 600) <= 3);
        QCOMPARE(emulator.pings(), 1);
    }

    // The sea model: Rayleigh noise, the bottom echo at its SNR, the
    // multiples at twice and three times the depth 12 and 24 dB under it, a
    // scattering layer, and no bottom echo while it is lost. Levels are
    // averaged over pings (the echo fades from ping to ping).
    void seaPutsEachEchoWhereItBelongs()
    {
        PtyPair line;
        TransceiverEmulator emulator(line.masterFd(), 11);
        emulator.setDepth(8.0);
        TransceiverEmulator::Sea sea;
        sea.realistic = true;
        sea.snrDepth = 8.0;
        sea.multipleDb = 12.0;
        sea.layerDepth = 4.0;
        sea.layerThickness = 1.0;
        sea.layerDb = 6.0;
        emulator.setSea(sea);
        TransceiverEmulator::Parameters fullPower;
        fullPower.outputPower = EmulatedEcho::kFullPowerWord;
        emulator.setParameters(fullPower);
        // 1 cm per sample: the bottom at sample 800, its multiples at 1600 and 2400.
        const auto meanLevel = [&emulator](int first, int last, int pings) {
            double sum = 0.0;
            for (int ping = 0; ping < pings; ++ping) {
                const QByteArray record = emulator.measurementRecord();
                for (int i = first; i < last; ++i)
                    sum += word(record, 36 + 2 * i);
            }
            return sum / double((last - first) * pings);
        };
        const auto db = [](double ratio) { return 20.0 * std::log10(ratio); };
        const double noise = meanLevel(550, 780, 20);
        // Rayleigh noise of 40 counts RMS has a mean of 40 x sqrt(pi) / 2.
        QVERIFY2(qAbs(noise - 35.4) < 3.0, qPrintable(QString::number(noise)));
        const double bottom = meanLevel(804, 807, 60);
        QVERIFY2(qAbs(db(bottom / 40.0) - 20.0) < 2.5, qPrintable(QString::number(db(bottom / 40.0))));
        const double second = meanLevel(1604, 1607, 60);
        QVERIFY2(qAbs(db(bottom / second) - 12.0) < 2.5, qPrintable(QString::number(db(bottom / second))));
        const double third = meanLevel(2404, 2407, 60);
        QVERIFY2(db(second / third) > 3.0, qPrintable(QString::number(db(second / third))));
        const double layer = meanLevel(400, 500, 20);
        QVERIFY2(layer > 2.0 * noise && layer < bottom, qPrintable(QString::number(layer)));

        emulator.setEchoLost(true);
        QVERIFY2(meanLevel(804, 807, 60) < 1.5 * noise, "the lost echo is still there");
    }

    // Both echo models follow the board's settings as a board does: the gain
    // amplifies noise and echo alike (index 2 is twenty times, as the junction
    // box's gain table says), half the power is 3 dB less echo over the same
    // noise, ten times closer is 20 dB stronger (with the water's absorption
    // between), and a long pulse is heard for its length.
    void echoFollowsGainPowerDistanceAndPulse_data()
    {
        QTest::addColumn<bool>("realistic");
        QTest::newRow("clean") << false;
        QTest::newRow("sea") << true;
    }
    void echoFollowsGainPowerDistanceAndPulse()
    {
        QFETCH(bool, realistic);
        PtyPair line;
        TransceiverEmulator emulator(line.masterFd(), 13);
        TransceiverEmulator::Sea sea;
        sea.realistic = realistic;
        sea.fadingDb = 0.0;
        emulator.setSea(sea);
        // 50 kHz, full power, gain 1, 1 cm a sample: a floor at 3.5 m lies at sample 350.
        TransceiverEmulator::Parameters base;
        base.frequency = 1;
        base.outputPower = EmulatedEcho::kFullPowerWord;
        const auto mean = [&emulator](const TransceiverEmulator::Parameters& p, int first, int last) {
            emulator.setParameters(p);
            double sum = 0.0;
            for (int ping = 0; ping < 20; ++ping) {
                const QByteArray record = emulator.measurementRecord();
                for (int i = first; i < last; ++i)
                    sum += word(record, 36 + 2 * i);
            }
            return sum / double((last - first) * 20);
        };
        const auto db = [](double ratio) { return 20.0 * std::log10(ratio); };
        emulator.setDepth(3.5);
        const double echo = mean(base, 354, 357);
        const double noise = mean(base, 1500, 1600);

        TransceiverEmulator::Parameters half = base;
        half.outputPower = EmulatedEcho::kFullPowerWord / 2;
        const double halfEcho = db(mean(half, 354, 357) / echo);
        QVERIFY2(qAbs(halfEcho + 3.0) < 1.0, qPrintable(QString::number(halfEcho)));
        const double halfNoise = mean(half, 1500, 1600) / noise;
        QVERIFY2(qAbs(halfNoise - 1.0) < 0.1, qPrintable(QString::number(halfNoise)));
        // The top of the power scale asks for no more than full power.
        TransceiverEmulator::Parameters top = base;
        top.outputPower = 40000;
        const double topEcho = db(mean(top, 354, 357) / echo);
        QVERIFY2(qAbs(topEcho) < 1.0, qPrintable(QString::number(topEcho)));

        // 35 m at 8 cm a sample: 20 dB for the spreading, 1 dB for 50 kHz's absorption over 31.5 m.
        emulator.setDepth(35.0);
        TransceiverEmulator::Parameters coarse = base;
        coarse.samplingResolution = 8;
        // The sea's echo rises over four samples, the clean one at once.
        const int deepFrom = realistic ? 441 : 438;
        const double deep = mean(coarse, deepFrom, deepFrom + 3);
        QVERIFY2(qAbs(db(echo / deep) - 21.0) < 2.5, qPrintable(QString::number(db(echo / deep))));
        TransceiverEmulator::Parameters gain = coarse;
        gain.gain = 2;
        QVERIFY2(qAbs(mean(gain, deepFrom, deepFrom + 3) / deep - 20.0) < 2.0,
                 qPrintable(QString::number(mean(gain, deepFrom, deepFrom + 3) / deep)));
        QVERIFY2(qAbs(mean(gain, 1000, 1100) / mean(coarse, 1000, 1100) - 20.0) < 2.0,
                 qPrintable(QString::number(mean(gain, 1000, 1100) / mean(coarse, 1000, 1100))));
        // The transducer rings for a time, not for a number of samples: at
        // 8 cm a sample it is gone a metre behind the transmission.
        QVERIFY2(mean(coarse, 13, 20) < 1.5 * noise, qPrintable(QString::number(mean(coarse, 13, 20))));

        // A 2 ms pulse is heard for its 1.5 m, a 200 us one for 15 cm.
        TransceiverEmulator::Parameters longPulse = base;
        longPulse.pulseWidth = 2000;
        QVERIFY(mean(longPulse, 140, 145) > 20.0 * noise);
        QVERIFY(mean(base, 140, 145) < 2.0 * noise);
    }

    // The samples saturate at the board's full scale, however strong the
    // echo: where its receiver saturates (the default), or at a 16-bit
    // converter's top. Random samples are drawn up to it, and the link
    // takes such records as they come.
    void samplesSaturateAtTheFullScale_data()
    {
        QTest::addColumn<int>("fullScale");
        QTest::addColumn<int>("top");
        QTest::newRow("receiver") << 0 << int(EmulatedEcho::kReceiverFullScale);
        QTest::newRow("16-bit converter") << int(EmulatedEcho::kConverterFullScale)
                                          << int(EmulatedEcho::kConverterFullScale);
    }
    void samplesSaturateAtTheFullScale()
    {
        QFETCH(int, fullScale);
        QFETCH(int, top);
        PtyPair line;
        QVERIFY(line.linkOwnName());
        TransceiverEmulator emulator(line.masterFd(), 3);
        if (fullScale > 0)
            emulator.setFullScale(fullScale);
        emulator.setDepth(2.0);
        TransceiverEmulator::Parameters loud;
        loud.gain = 8;
        loud.outputPower = 40000;
        emulator.setParameters(loud);
        const QByteArray record = emulator.measurementRecord();
        QCOMPARE(MeasurementRecordCheck::check(record, record.size()), MeasurementRecordCheck::Verdict::Whole);
        QCOMPARE(int(peak(record)), top);

        emulator.setFault(TransceiverEmulator::Fault::RandomSamples);
        QByteArray random;
        int refused = -1;
        QVERIFY(pingOverTheLink(line, &random, &refused));
        // 2500 draws: the largest lies within 200 of the top but for one
        // record in some two thousand (the seed fixes which).
        const int largest = peak(random);
        QVERIFY2(largest <= top && largest > top - 200, qPrintable(QString::number(largest)));
        QCOMPARE(refused, 0);
    }

    // A floor moving at a speed: its depth follows the clock.
    void floorMovesAtItsSpeed()
    {
        PtyPair line;
        TransceiverEmulator emulator(line.masterFd(), 5);
        emulator.setDepth(30.0);
        QElapsedTimer clock;
        clock.start();
        emulator.setSpeed(-0.5);
        QTest::qWait(300);
        const double before = 30.0 - 0.5 * clock.elapsed() / 1000.0;
        const double depth = emulator.depth();
        const double after = 30.0 - 0.5 * clock.elapsed() / 1000.0;
        QVERIFY2(depth <= before + 0.01 && depth >= after - 0.01, qPrintable(QString::number(depth)));
        emulator.setSpeed(0.0);
        const double stopped = emulator.depth();
        QTest::qWait(100);
        QCOMPARE(emulator.depth(), stopped);
    }

    void theSameSeedGivesTheSameSamples()
    {
        PtyPair first, second, third;
        TransceiverEmulator a(first.masterFd(), 42), b(second.masterFd(), 42), c(third.masterFd(), 43);
        const QByteArray record = a.measurementRecord();
        QCOMPARE(b.measurementRecord(), record);
        QVERIFY(c.measurementRecord() != record);
    }

private:
    // One ping asked for over the serial link, as the junction box asks for
    // it: the record it brought, and how many records the link refused.
    bool pingOverTheLink(const PtyPair& line, QByteArray* record, int* refused = nullptr)
    {
        EchosounderSerialReader link(line.portName(), 2, PortReadWrite, 115200);
        link.setReplyWait(200);
        link.setDelayTime(100, 0);
        QList<QByteArray> records;
        connect(&link, &EchosounderSerialReader::completeBinaryData, this, [&](const QByteArray& r) { records << r; });
        bool started = false;
        captureLog([&] { started = link.init(); });
        if (!started)
            return false;
        const QString parameters = QString::fromLatin1(
            TransceiverEmulator::sentence("NLSP,00000,00000,00200,01000,00000,00000,02500,00002,01500,00000"));
        QMetaObject::invokeMethod(&link, [&link, parameters] { link.sendCommand(parameters); });
        QMetaObject::invokeMethod(&link, [&link] { link.startSinglePing(0); });
        if (!QTest::qWaitFor([&records] { return records.size() == 1; }, 5000))
            return false;
        *record = records.first();
        if (refused)
            *refused = link.refusedRecords();
        return true;
    }
};

ES_TEST(TransceiverEmulatorTest)

#include "transceiveremulatortest.moc"
