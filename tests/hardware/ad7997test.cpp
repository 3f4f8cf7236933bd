/*
 * Checks the AD7997 and MainPowerAD7997 I2C ADC drivers against a RecordingDeviceIo. The fake
 * records every I2C call as a string, fails any call named in failingCalls, and serves blockToRead
 * to reads. The tests cover the init frames, the isPowerOff threshold, the conversion of 10-bit
 * results to volts with each channel's scaling, and the valid range of each channel. Every case
 * uses bus 9.
 */
#include "hardware/ad7997.h"
#include "hardware/mainpowerad7997.h"
#include "recordingdeviceio.h"
#include "testregistry.h"

#include <QTest>

namespace
{
// One 10-bit result as the chip sends it: big-endian, value in bits 2 to 11.
QByteArray result(int value)
{
    QByteArray bytes;
    // Top four bits go in the first byte, the low six in bits 2 to 7 of the second. 540 = 512 + 28
    // gives bytes 0x08 and 0x70.
    bytes.append(static_cast<char>((value >> 6) & 0x0F));
    bytes.append(static_cast<char>((value & 0x3F) << 2));
    return bytes;
}
} // namespace

// The external I2C ADCs: their frames, result decoding and valid ranges.
class AD7997Test : public QObject
{
    Q_OBJECT
private slots:
    void initConfiguresAllChannels()
    {
        RecordingDeviceIo io;
        AD7997 adc;
        QVERIFY(adc.init(9));
        MainPowerAD7997 mainPower;
        QVERIFY(mainPower.init(9));
        // Each chip's init sets the timeout, selects its slave address (0x20 for AD7997, 0x22 for
        // main power) and writes 0xf00f to register 2.
        QCOMPARE(io.calls,
            QStringList({ "timeout 9 1", "slave 9 0x20", "wordData 9 reg 2 0xf00f", "timeout 9 1", "slave 9 0x22",
                "wordData 9 reg 2 0xf00f" }));
    }

    void initWithoutChip()
    {
        RecordingDeviceIo io;
        io.failingCalls << "slave";
        AD7997 adc;
        QTest::ignoreMessage(QtDebugMsg, "ERROR, I2C ioctl error for AD7997");
        // When selecting the slave fails, init logs and returns false without writing any
        // configuration.
        QVERIFY(!adc.init(9));
        QVERIFY(io.calls.filter("wordData").isEmpty());
    }

    void powerOff_data()
    {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<bool>("readFails");
        QTest::addColumn<bool>("off");
        // isPowerOff is true at 540 and below and false from 541. An empty block reads as off,
        // while a failed read reports not off.
        QTest::newRow("540") << result(540) << false << true;
        QTest::newRow("541") << result(541) << false << false;
        QTest::newRow("empty block") << QByteArray() << false << true;
        QTest::newRow("failed read") << result(0) << true << false;
    }
    void powerOff()
    {
        QFETCH(QByteArray, block);
        QFETCH(bool, readFails);
        QFETCH(bool, off);
        RecordingDeviceIo io;
        io.blockToRead = block;
        if (readFails)
            io.failingCalls << "readBlock";
        AD7997 adc;
        QVERIFY(adc.init(9));
        io.calls.clear();
        QCOMPARE(adc.isPowerOff(), off);
        // Every check selects the slave again and reads 2 bytes from command 0x70.
        QCOMPARE(io.calls, QStringList({ "slave 9 0x20", "readBlock 9 0x70 2" }));
    }

    void readAllChannels()
    {
        RecordingDeviceIo io;
        const int values[AD7997::kChannels] = { 619, 660, 775, 620, 400, 0, 1, 1023 };
        for (int value : values)
            io.blockToRead += result(value);
        AD7997 adc;
        QVERIFY(adc.init(9));
        bool valid[AD7997::kChannels];
        float volts[AD7997::kChannels];
        // All eight results come in one 16-byte read. Each is raw x 3.3/1023 scaled per channel:
        // channel 0 by 46900/3900, channel 4 by 5200/3900, channel 7 through 1000/60/0.043.
        // Validity follows each channel's own range.
        QVERIFY(adc.readAdc(valid, volts));
        QCOMPARE(volts[0], 619 * 3.3f / 1023.0f / 3900.0f * 46900.0f);
        QCOMPARE(volts[4], 400 * 3.3f / 1023.0f / 3900.0f * 5200.0f);
        QCOMPARE(volts[7], 1023 * 1000.0f * 3.3f / 1023.0f / 60.0f / 0.043f);
        QCOMPARE(QList<bool>(valid, valid + AD7997::kChannels),
            QList<bool>({ true, false, true, true, false, true, true, false }));
        QVERIFY(io.calls.contains("readBlock 9 0x70 16"));
    }

    void rangeLimitsAreInclusive()
    {
        // Range limits are inclusive: 3.46 passes and 3.461 fails.
        QVERIFY(AD7997::validateVoltage_5(3.46f));
        QVERIFY(!AD7997::validateVoltage_5(3.461f));
        QVERIFY(AD7997::validateVoltage_1(21.0f));
        QVERIFY(AD7997::validateVoltage_6(0.0f));
    }

    void mainPowerReadsTwoSupplies()
    {
        RecordingDeviceIo io;
        // Only the first two results are used. The 12 zero bytes pad the block to the same 16
        // bytes.
        io.blockToRead = result(619) + result(500) + QByteArray(12, '\0');
        MainPowerAD7997 adc;
        QVERIFY(adc.init(9));
        bool valid[MainPowerAD7997::kChannels];
        float volts[MainPowerAD7997::kChannels];
        QVERIFY(adc.readAdc(valid, volts));
        QCOMPARE(volts[1], 500 * 3.3f / 1023.0f / 3900.0f * 46900.0f);
        QVERIFY(valid[0]);
        QVERIFY(!valid[1]);

        io.failingCalls << "slave";
        QTest::ignoreMessage(QtDebugMsg, "Main PWR ADC ERROR, I2C ioctl error for AD7997");
        // A failed slave select makes readAdc log and return false.
        QVERIFY(!adc.readAdc(valid, volts));
    }
};

ES_TEST(AD7997Test)
#include "ad7997test.moc"
