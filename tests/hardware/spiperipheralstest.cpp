/*
 * Tests two SPI-side peripherals against fakes. The ping pulse generator is driven only through
 * pingRequestSent and watched through pingPulseStateChanged and its timer. The speed log device
 * sends and receives through a RecordingDeviceIo: spiAnswer stands in for the log's reply and
 * spiMessages records what was sent. Each test therefore sets the answer before calling
 * readQV7data and inspects the last recorded message after a write. answerRead must be called
 * again, or spiAnswer cleared, to change what the next read sees.
 */
#include "hardware/spipinging/es_pingpulsegenerator.h"
#include "hardware/spipinging/qv7_spi_device.h"
#include "recordingdeviceio.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace
{
// Writes value as four little-endian bytes of its two's complement form, starting at offset; the
// caller must leave room for all four bytes.
void putInt32(std::vector<unsigned char>& bytes, size_t offset, qint32 value)
{
    const quint32 v = static_cast<quint32>(value);
    for (int i = 0; i < 4; ++i)
        bytes[offset + size_t(i)] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
}

// Makes the fake speed log answer a read with its values at the given base.
void answerRead(RecordingDeviceIo& io, size_t base, qint32 stw)
{
    // The reply is rebuilt for every read at the transfer's own length and zero-filled, so any
    // byte not written below reads as zero; with base 1 every field and the 0xAA marker move up by
    // one byte.
    io.spiAnswer = [base, stw](std::vector<BoardDeviceIo::SpiTransfer>& transfers) {
        std::vector<unsigned char> reply(transfers.at(0).length, 0);
        // The log reads these as scaled integers: 85 comes back as 8.5 and 183 as 18.3 (tenths),
        // while 12345 comes back as 123.45 and 987654 as 9876.54 (hundredths).
        putInt32(reply, base + 0, stw);
        putInt32(reply, base + 4, 121);
        putInt32(reply, base + 9, -35);
        putInt32(reply, base + 14, 12345);
        putInt32(reply, base + 18, 987654);
        putInt32(reply, base + 22, 183);
        reply[26 + base] = 0xAA;
        std::copy(reply.begin(), reply.end(), transfers.at(0).buffer);
    };
}
} // namespace

// The ping pulse generator and the SPI speed log.
class SpiPeripheralsTest : public QObject
{
    Q_OBJECT
private slots:
    void pulseStartsAfterTheLeadTimeAndLastsThePingPlusTail()
    {
        ES_pingPulseGenerator generator;
        QSignalSpy pulse(&generator, &ES_pingPulseGenerator::pingPulseStateChanged);
        // 300000 gives a 300 ms pulse, but the pulse is not raised at once: the timer first runs a
        // 20 ms lead and only then switches to the pulse length plus a 20 ms tail.
        generator.pingRequestSent(300000);
        QVERIFY(pulse.isEmpty());
        QCOMPARE(generator.pingTimer()->interval(), 20);
        QTRY_COMPARE(pulse.size(), 1);
        QCOMPARE(pulse.at(0).at(0).toBool(), true);
        QCOMPARE(generator.pingTimer()->interval(), 300 + 20);
        // A shorter ping during the pulse leaves it; a longer one stretches it.
        generator.pingRequestSent(100000);
        QCOMPARE(generator.pingTimer()->interval(), 300 + 20);
        generator.pingRequestSent(500000);
        QCOMPARE(generator.pingTimer()->interval(), 500 + 20 + 20);
        // The pulse ends with a false state once the stretched interval runs out.
        QTRY_COMPARE(pulse.size(), 2);
        QCOMPARE(pulse.at(1).at(0).toBool(), false);
    }

    void speedLogReadTakesValuesFromEitherBase_data()
    {
        QTest::addColumn<int>("base");
        QTest::newRow("marker at 26") << 0;
        QTest::newRow("marker at 27") << 1;
    }

    void speedLogReadTakesValuesFromEitherBase()
    {
        QFETCH(int, base);
        RecordingDeviceIo io;
        // The checks below pin the defaults the constructor sets: SPI mode 0, 8 bits per word and
        // no chip-select change between transfers.
        QV7_SPI_Device log(0, "/dev/spidev32766");
        QCOMPARE(log.SPI_Mode(), 0);
        QCOMPARE(log.SPI_BitsPerWord(), 8);
        QCOMPARE(log.CS_change(), 0);
        answerRead(io, size_t(base), 85);
        QVERIFY(log.readQV7data());
        QCOMPARE(io.spiMessages.size(), size_t(1));
        QCOMPARE(io.spiMessages.at(0).sent.at(0).size(), size_t(50));
        QCOMPARE(io.spiMessages.at(0).sent.at(0).at(0), (unsigned char)(0x4B));
        QVERIFY(log.STWvalid());
        QCOMPARE(log.STWspeed(), 8.5f);
        QCOMPARE(log.FWD_STWspeed(), 12.1f);
        QCOMPARE(log.AFT_STWspeed(), -3.5f);
        QCOMPARE(log.trip(), 123.45f);
        QCOMPARE(log.total(), 9876.54f);
        QCOMPARE(log.temperature(), 18.3f);
    }

    void invalidSpeedKeepsTheOldValueAndMissingMarkerFails()
    {
        RecordingDeviceIo io;
        QV7_SPI_Device log(0, "/dev/spidev32766");
        answerRead(io, 0, 85);
        QVERIFY(log.readQV7data());
        // -9999 is taken as an invalid speed: the read itself still succeeds, but STWvalid turns
        // false and the last good 8.5 is kept.
        answerRead(io, 0, -9999);
        QVERIFY(log.readQV7data());
        QVERIFY(!log.STWvalid());
        QCOMPARE(log.STWspeed(), 8.5f);

        answerRead(io, 0, 85);
        QVERIFY(log.readQV7data());
        // Without an answer callback the read fails, and STWvalid is cleared even though the
        // previous read was good.
        io.spiAnswer = nullptr;
        QVERIFY(!log.readQV7data());
        QVERIFY(!log.STWvalid());
    }

    void tripAndTotalAreSentAsHundredthsBigEndian()
    {
        RecordingDeviceIo io;
        QV7_SPI_Device log(0, "/dev/spidev32766");
        // The message checked below is the last one recorded, so it is the one setTripTotal sent,
        // not the one from setTripTotalOnQV7.
        QVERIFY(log.setTripTotalOnQV7());
        // 1.5 and 700.25 are whole numbers of hundredths (150 and 70025), so the expected bytes
        // involve no rounding.
        log.setTripTotal(1.5f, 700.25f);
        const std::vector<unsigned char>& sent = io.spiMessages.back().sent.at(0);
        const std::vector<unsigned char> expected{ 0x21, 0x02, 0x00, 0x00, 0x96, 0x01, 0x11, 0x89 };
        QVERIFY(std::equal(expected.begin(), expected.end(), sent.begin()));
        // sendSync logs this debug line; declaring it keeps it out of the output, and the test
        // fails if the line is never emitted.
        QTest::ignoreMessage(QtDebugMsg, "**SYNC to QV7***");
        QVERIFY(log.sendSync());
        QCOMPARE(io.spiMessages.back().sent.at(0).at(1), (unsigned char)(0x01));
    }
};

ES_TEST(SpiPeripheralsTest)
#include "spiperipheralstest.moc"
