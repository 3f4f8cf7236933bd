#include "hardware/echosounderserialreader.h"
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
        EchosounderSerialReader link(line.portName(), 2, PortReadWrite, 115200);
        link.setReplyWait(200);
        link.setDelayTime(100, 0);
        QList<QByteArray> records;
        connect(&link, &EchosounderSerialReader::completeBinaryData, this, [&](const QByteArray& r) { records << r; });
        captureLog([&] { QVERIFY(link.init()); });

        const QString parameters = QString::fromLatin1(
            TransceiverEmulator::sentence("NLSP,00000,00000,00200,01000,00000,00000,02500,00002,01500,00000"));
        QMetaObject::invokeMethod(&link, [&link, parameters] { link.sendCommand(parameters); });
        QMetaObject::invokeMethod(&link, [&link] { link.startSinglePing(0); });
        QTRY_COMPARE(records.size(), 1);

        const QByteArray record = records.first();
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

    // The gain index is the board's: index 2 amplifies noise and echo twenty
    // times, as the junction box's gain table says, and the sea's samples use
    // the whole 16-bit word instead of clipping at 4095.
    void seaGainIsTheBoardsAmplification()
    {
        PtyPair line;
        TransceiverEmulator emulator(line.masterFd(), 13);
        emulator.setDepth(8.0);
        TransceiverEmulator::Sea sea;
        sea.realistic = true;
        sea.snrDepth = 8.0;
        sea.fadingDb = 0.0;
        emulator.setSea(sea);
        const auto levels = [&emulator](int gain) {
            TransceiverEmulator::Parameters parameters;
            parameters.gain = gain;
            emulator.setParameters(parameters);
            double noise = 0.0;
            quint16 peak = 0;
            for (int ping = 0; ping < 20; ++ping) {
                const QByteArray record = emulator.measurementRecord();
                for (int i = 550; i < 780; ++i)
                    noise += word(record, 36 + 2 * i);
                for (int i = 800; i < 810; ++i)
                    peak = std::max(peak, word(record, 36 + 2 * i));
            }
            return std::make_pair(noise / (230.0 * 20), peak);
        };
        const auto [noise0, peak0] = levels(0);
        const auto [noise2, peak2] = levels(2);
        QVERIFY2(qAbs(noise2 / noise0 - 20.0) < 2.0, qPrintable(QString::number(noise2 / noise0)));
        QVERIFY2(peak0 < 1000 && peak2 > 4095, qPrintable(QStringLiteral("%1 %2").arg(peak0).arg(peak2)));
    }

    // A flat floor's echo falls as one over its depth, as at sea: ten times
    // closer is 20 dB stronger. The transducer's ringing lasts a distance, so
    // at 8 cm a sample it is gone a metre behind the transmission.
    void seaEchoFollowsDistanceNotSamples()
    {
        PtyPair line;
        TransceiverEmulator emulator(line.masterFd(), 17);
        TransceiverEmulator::Sea sea;
        sea.realistic = true;
        sea.fadingDb = 0.0;
        emulator.setSea(sea);
        const auto level = [&emulator](int first, int last) {
            double sum = 0.0;
            for (int ping = 0; ping < 20; ++ping) {
                const QByteArray record = emulator.measurementRecord();
                for (int i = first; i < last; ++i)
                    sum += word(record, 36 + 2 * i);
            }
            return sum / double((last - first) * 20);
        };
        // 1 cm a sample: the floor at 35 m lies beyond the record, at 3.5 m at sample 350.
        emulator.setDepth(3.5);
        const double shallow = level(354, 357);
        emulator.setDepth(35.0);
        const double noise = level(354, 357);
        TransceiverEmulator::Parameters coarse;
        coarse.samplingResolution = 8;
        emulator.setParameters(coarse);
        const double deep = level(441, 444);
        const double afterRinging = level(13, 20);
        const auto db = [](double ratio) { return 20.0 * std::log10(ratio); };
        QVERIFY2(qAbs(db(shallow / deep) - 20.0) < 2.5, qPrintable(QString::number(db(shallow / deep))));
        QVERIFY2(afterRinging < 1.5 * noise, qPrintable(QStringLiteral("%1 %2").arg(afterRinging).arg(noise)));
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
};

ES_TEST(TransceiverEmulatorTest)

#include "transceiveremulatortest.moc"
