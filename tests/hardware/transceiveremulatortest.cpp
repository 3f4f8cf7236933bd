#include "hardware/echosounderserialreader.h"
#include "ptypair.h"
#include "testregistry.h"
#include "transceiveremulator.h"

#include <QTest>
#include <QtEndian>

#include <algorithm>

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
