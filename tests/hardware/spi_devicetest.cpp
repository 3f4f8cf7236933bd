/*
 * Tests the spidev wrapper and the transceiver driver built on it against a recording fake of the
 * board's device calls. The fake logs each open, setting, transfer and close as text in io.calls
 * and keeps each SPI message in io.spiMessages. It can be told to fail an open, a named call or a
 * given message. The answer() helper scripts what the transceiver sends back. SPI_Device opens the
 * device, applies settings and splits transfer lists into messages. TQ305_SPI_Device builds frames
 * of 16-bit words, sent low byte first, and checks the replies for acknowledge or marker words.
 */
#include "hardware/spi_device.h"
#include "hardware/tq305_spi_device.h"
#include "recordingdeviceio.h"
#include "testregistry.h"

#include <QTest>

namespace
{
// The device number is appended after a dot, so device 0 opens /dev/spidev32766.0.
const QString kBus = QStringLiteral("/dev/spidev32766");
// Equals acknowledgeWord(Accepted), as protocolTablesAndChannel checks.
const quint16 kAck = 0xFFFE;

// The words of all recorded messages, in order.
QList<quint16> sentWords(const RecordingDeviceIo& io)
{
    // Each transfer is read as one word from its first two bytes, low byte first; a transfer
    // shorter than two bytes would throw from at().
    QList<quint16> words;
    for (const RecordingDeviceIo::SpiMessage& message : io.spiMessages) {
        for (const std::vector<unsigned char>& transfer : message.sent)
            words << static_cast<quint16>(transfer.at(0) | (transfer.at(1) << 8));
    }
    return words;
}

// Makes the fake transceiver answer word k of a frame with reply(k, sent word).
void answer(RecordingDeviceIo& io, std::function<quint16(int, quint16)> reply)
{
    // The counter is shared so it survives copies of the lambda and keeps counting across
    // transfers and messages. Each call to answer starts a fresh counter, so k counts words from
    // that call.
    auto index = std::make_shared<int>(0);
    io.spiAnswer = [index, reply](std::vector<BoardDeviceIo::SpiTransfer>& transfers) {
        for (BoardDeviceIo::SpiTransfer& transfer : transfers) {
            const quint16 word
                = reply((*index)++, static_cast<quint16>(transfer.buffer[0] | (transfer.buffer[1] << 8)));
            transfer.buffer[0] = static_cast<unsigned char>(word & 0xFF);
            transfer.buffer[1] = static_cast<unsigned char>(word >> 8);
        }
    };
}
} // namespace

// The spidev device and the transceiver's SPI command frames, word by word.
class SpiDeviceTest : public QObject
{
    Q_OBJECT
private slots:
    void newDeviceIsClosedWithDefaults()
    {
        RecordingDeviceIo io;
        // Constructing a device records no call; nothing is opened before init.
        SPI_Device device(0, kBus);
        QCOMPARE(device.devicePath(), QString("/dev/spidev32766.0"));
        QCOMPARE(device.SPI_BusPath(), kBus);
        QCOMPARE(device.deviceNumber(), 0);
        QCOMPARE(device.descriptor(), -1);
        QVERIFY(io.calls.isEmpty());
    }

    void initKeepsWhatIsNotGiven()
    {
        RecordingDeviceIo io;
        {
            SPI_Device device(1, kBus);
            QTest::ignoreMessage(QtDebugMsg, "SPI init started");
            QTest::ignoreMessage(QtDebugMsg, "SPI init end");
            // Passing -1 keeps each current value, so the defaults show: 1 MHz, mode 3, 16 bits,
            // chip-select change 1, LSB first 0.
            QVERIFY(device.init(-1, -1, -1, -1, -1));
            QCOMPARE(device.SPI_Speed(), 1000000);
            QCOMPARE(device.SPI_Mode(), 3);
            QCOMPARE(device.SPI_BitsPerWord(), 16);
            QCOMPARE(device.CS_change(), 1);
            QCOMPARE(device.LSB_First(), 0);
            // A second init on an open device applies the new settings without opening again; the
            // chip-select change of -1 produces no call.
            QVERIFY(device.init(500000, 0, 8, -1, 1));
        }
        // The calls show one open, settings always in the order mode, bits, speed, LSB first, and
        // the close from the destructor at the end of the inner scope. The fake hands out
        // descriptor 7.
        QCOMPARE(io.calls,
            QStringList({ "open /dev/spidev32766.1", "setting 7 Mode 3", "setting 7 BitsPerWord 16",
                "setting 7 MaxSpeedHz 1000000", "setting 7 LsbFirst 0", "setting 7 Mode 0", "setting 7 BitsPerWord 8",
                "setting 7 MaxSpeedHz 500000", "setting 7 LsbFirst 1", "close 7" }));
    }

    void initFailures_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("settingsTried");
        // settingsTried counts the failing setting too: when mode fails, one setting was tried and
        // init stops there.
        QTest::newRow("open") << "open"
                              << "Error init SPI" << 0;
        QTest::newRow("mode") << "setting 7 Mode"
                              << "Error 1 SPI_IOC_MESSAGE" << 1;
        QTest::newRow("bits") << "setting 7 BitsPerWord"
                              << "Error 3 SPI_IOC_MESSAGE" << 2;
        QTest::newRow("speed") << "setting 7 MaxSpeedHz"
                               << "Error 5 SPI_IOC_MESSAGE" << 3;
        QTest::newRow("lsb") << "setting 7 LsbFirst"
                             << "Error 7 SPI_IOC_MESSAGE" << 4;
    }
    void initFailures()
    {
        QFETCH(QString, failing);
        QFETCH(QString, message);
        QFETCH(int, settingsTried);
        RecordingDeviceIo io;
        io.openFails = failing == "open";
        io.failingCalls << failing;
        SPI_Device device(0, kBus);
        QTest::ignoreMessage(QtDebugMsg, message.toUtf8().constData());
        QVERIFY(!device.init());
        QCOMPARE(io.calls.filter("setting").size(), settingsTried);
        // A failed setting leaves the descriptor at 7; a failed open keeps -1.
        QCOMPARE(device.descriptor(), io.openFails ? -1 : 7);
    }

    void longListsGoOutInMessagesOf511()
    {
        RecordingDeviceIo io;
        SPI_Device device(0, kBus);
        // 600 transfers go out as messages of 511 and 89 (511 + 89 = 600); -1 is the descriptor of
        // a device never opened.
        SPI_Device::TransferList transfers(600, std::vector<unsigned char> { 1, 2 });
        QVERIFY(device.spiReadWrite(transfers, 1000000, 16, true, -1));
        QCOMPARE(io.calls, QStringList({ "spi -1 511", "spi -1 89" }));

        io.calls.clear();
        io.spiMessages.clear();
        // Failing the first message stops the list: the second is never sent and false is
        // returned.
        io.failingSpiMessage = 0;
        QTest::ignoreMessage(QtDebugMsg, "SPI device: /dev/spidev32766.0 - Error in SPI transfer!");
        QVERIFY(!device.spiReadWrite(transfers, 1000000, 16, true, -1));
        QCOMPARE(io.calls, QStringList({ "spi -1 511" }));

        SPI_Device::TransferList none;
        QVERIFY(device.spiReadWrite(none, 1000000, 16, true, -1));
    }

    void transferFieldsOnlyWhereTheyDiffer_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("bits");
        QTest::addColumn<bool>("csChange");
        QTest::addColumn<int>("delay");
        QTest::addColumn<QList<int>>("fields");
        // A field stays 0 where the transfer's value equals the device's setting (1 MHz, 16 bits).
        // A delay of -1 is also recorded as 0, and the chip-select field is 0 in every row.
        QTest::newRow("device settings") << 1000000 << 16 << true << -1 << QList<int>({ 0, 0, 0, 0 });
        QTest::newRow("own speed and delay") << 250000 << 16 << true << 20 << QList<int>({ 250000, 0, 0, 20 });
        QTest::newRow("own bits, no chip-select change") << 1000000 << 8 << false << 0 << QList<int>({ 0, 8, 0, 0 });
    }
    void transferFieldsOnlyWhereTheyDiffer()
    {
        QFETCH(int, speed);
        QFETCH(int, bits);
        QFETCH(bool, csChange);
        QFETCH(int, delay);
        QFETCH(QList<int>, fields);
        RecordingDeviceIo io;
        SPI_Device device(0, kBus);
        SPI_Device::TransferList transfers(1, std::vector<unsigned char> { 0x34, 0x12, 0x56 });
        QVERIFY(device.spiReadWrite(transfers, speed, bits, csChange, delay));
        const BoardDeviceIo::SpiTransfer& sent = io.spiMessages.at(0).transfers.at(0);
        QCOMPARE(sent.length, 3u);
        QCOMPARE(QList<int>({ int(sent.speedHz), sent.bitsPerWord, sent.csChange, sent.delayUsecs }), fields);
    }

    void receivedBytesReplaceSentOnes()
    {
        RecordingDeviceIo io;
        // Word k is answered with 0xA000 + k, so the two transfers read back as 0xA000 and 0xA001,
        // low byte first, in place of the 0xFFFF sent.
        answer(io, [](int k, quint16) { return static_cast<quint16>(0xA000 + k); });
        SPI_Device device(0, kBus);
        SPI_Device::TransferList transfers(2, std::vector<unsigned char> { 0xFF, 0xFF });
        QVERIFY(device.spiReadWrite(transfers, 1000000, 16, true, -1));
        QCOMPARE(transfers, SPI_Device::TransferList({ { 0x00, 0xA0 }, { 0x01, 0xA0 } }));
    }

    void setParametersFrame()
    {
        RecordingDeviceIo io;
        answer(io, [](int, quint16) { return kAck; });
        TQ305_SPI_Device device(0, kBus);
        // The frame has 11 words: command, the parameters, then a closing filler. 200000 is
        // 0x30D40, and only its low 16 bits, 0x0D40, are sent. Channel 1 gives command 0xFFDE,
        // where channel 0 gives 0xFFEE.
        QVERIFY(device.channelSetParameters(1, 200000, 2, 3, 4, 5, 1200, 7, 1500, 9));
        QCOMPARE(sentWords(io), QList<quint16>({ 0xFFDE, 0x0D40, 2, 3, 4, 5, 1200, 7, 1500, 9, 0xFFFF }));
        QCOMPARE(io.spiMessages.size(), size_t(1));
        // All 11 words go in one message, each a 2-byte transfer whose speed, bits, chip-select
        // and delay are left to the device.
        const BoardDeviceIo::SpiTransfer& first = io.spiMessages.at(0).transfers.at(0);
        QCOMPARE(
            QList<int>({ int(first.length), int(first.speedHz), first.bitsPerWord, first.csChange, first.delayUsecs }),
            QList<int>({ 2, 0, 0, 0, 0 }));

        // The number of points now governs channel 2's upload.
        io.spiMessages.clear();
        bool ok = true;
        QTest::ignoreMessage(QtDebugMsg, "Data set to 0!");
        // The seventh argument, 1200, became channel 2's point count. 1200 samples are 2400 bytes,
        // sent as command, start marker, 1200 words and end marker, 1203 words in all. Every reply
        // is an acknowledge, so no markers come back and the data is zeroed.
        QCOMPARE(device.channelUploadData(1, ok).size(), 2400);
        QCOMPARE(sentWords(io).size(), 1203);
        QCOMPARE(sentWords(io).first(), quint16(0xFFDD));
    }

    void setParametersErrors_data()
    {
        QTest::addColumn<int>("badWord");
        QTest::addColumn<bool>("transferFails");
        QTest::addColumn<int>("errorLines");
        // One error line per answer word from the bad one through word 10: words 4 to 10 give
        // seven, and word 10 alone gives one.
        QTest::newRow("word 4 not acknowledged") << 4 << false << 7;
        QTest::newRow("last word not acknowledged") << 10 << false << 1;
        QTest::newRow("failed transfer") << -1 << true << 10;
    }
    void setParametersErrors()
    {
        QFETCH(int, badWord);
        QFETCH(bool, transferFails);
        QFETCH(int, errorLines);
        RecordingDeviceIo io;
        answer(io, [badWord](int k, quint16) { return k == badWord ? quint16(0xFFFD) : kAck; });
        if (transferFails)
            io.failingSpiMessage = 0;
        TQ305_SPI_Device device(0, kBus);
        if (transferFails)
            QTest::ignoreMessage(QtDebugMsg, "SPI device: /dev/spidev32766.0 - Error in SPI transfer!");
        for (int i = 0; i < errorLines; ++i)
            QTest::ignoreMessage(
                QtDebugMsg, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX Set params Error:  ");
        QVERIFY(!device.channelSetParameters(0, 50000, 1, 1, 1, 0, 2500, 1, 1500, 0));
        // Even a failing call starts its frame with channel 0's command.
        QCOMPARE(sentWords(io).first(), quint16(0xFFEE));
    }

    void measureOnce_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QList<quint16>>("words");
        // Index 0 sends 0xFFEF, index 1 sends 0xFFDF, and index 2 sends both before the closing
        // filler.
        QTest::newRow("channel 1") << 0 << QList<quint16>({ 0xFFEF, 0xFFFF });
        QTest::newRow("channel 2") << 1 << QList<quint16>({ 0xFFDF, 0xFFFF });
        QTest::newRow("both") << 2 << QList<quint16>({ 0xFFEF, 0xFFDF, 0xFFFF });
    }
    void measureOnce()
    {
        QFETCH(int, channel);
        QFETCH(QList<quint16>, words);
        RecordingDeviceIo io;
        answer(io, [](int, quint16) { return kAck; });
        TQ305_SPI_Device device(0, kBus);
        QVERIFY(device.channelMeasureOnce(channel));
        QCOMPARE(sentWords(io), words);

        // Only the last word is answered wrongly, with a filler instead of the acknowledge, and
        // that alone must make the command fail.
        answer(io, [&words](int k, quint16) { return k == words.size() - 1 ? quint16(0xFFFF) : kAck; });
        QVERIFY(!device.channelMeasureOnce(channel));
    }

    void uploadReturnsTheSamples()
    {
        RecordingDeviceIo io;
        // Word 1 answers the start marker and word 2502 the end marker; every other word k answers
        // k * 7, so each sample's position can be checked.
        answer(io, [](int k, quint16) {
            if (k == 1)
                return quint16(0xFFFB);
            if (k == 2502)
                return quint16(0xFFFC);
            return static_cast<quint16>(k * 7);
        });
        TQ305_SPI_Device device(0, kBus);
        bool ok = false;
        const QByteArray samples = device.channelUploadData(0, ok);
        QVERIFY(ok);
        // A fresh device uploads 2500 two-byte samples, so 2503 words: command, start marker, 2500
        // samples, end marker.
        QCOMPARE(samples.size(), 5000);
        const QList<quint16> words = sentWords(io);
        QCOMPARE(words.size(), 2503);
        QCOMPARE(words.first(), quint16(0xFFED));
        QCOMPARE(words.mid(1), QVector<quint16>(2502, 0xFFFF).toList());
        // 2503 words split into four messages of 511 and one of 459 (4 x 511 + 459 = 2503).
        QCOMPARE(io.calls, QStringList({ "spi -1 511", "spi -1 511", "spi -1 511", "spi -1 511", "spi -1 459" }));
        // Sample i is received word i + 2, low byte first.
        for (int i : { 0, 1, 1000, 2499 }) {
            // Example: sample 1000 is word 1002; 1002 * 7 = 7014 = 0x1B66, stored as 0x66 then
            // 0x1B.
            const quint16 expected = static_cast<quint16>((i + 2) * 7);
            QCOMPARE(quint8(samples.at(2 * i)), quint8(expected & 0xFF));
            QCOMPARE(quint8(samples.at(2 * i + 1)), quint8(expected >> 8));
        }
    }

    void uploadWithWrongMarkersGivesZeros_data()
    {
        QTest::addColumn<int>("badWord");
        QTest::newRow("start marker") << 1;
        QTest::newRow("end marker") << 2502;
    }
    void uploadWithWrongMarkersGivesZeros()
    {
        QFETCH(int, badWord);
        RecordingDeviceIo io;
        answer(io, [badWord](int k, quint16) {
            if (k == badWord)
                return quint16(0x1234);
            // Only the marker under test is wrong, and that is enough to zero all 5000 bytes and
            // clear ok.
            return k == 1 ? quint16(0xFFFB) : k == 2502 ? quint16(0xFFFC) : quint16(0x0505);
        });
        TQ305_SPI_Device device(0, kBus);
        bool ok = true;
        QTest::ignoreMessage(QtDebugMsg, "Data set to 0!");
        QCOMPARE(device.channelUploadData(0, ok), QByteArray(5000, '\0'));
        QVERIFY(!ok);
    }

    void additionalData()
    {
        RecordingDeviceIo io;
        answer(io, [](int k, quint16) {
            // Word 1 is the start marker and word 7 the end marker. Words 2 to 6 answer 0x0202 to
            // 0x0606, which give the ten bytes expected.
            return k == 1 ? quint16(0xFFF9) : k == 7 ? quint16(0xFFFA) : static_cast<quint16>(0x0100 * k + k);
        });
        TQ305_SPI_Device device(0, kBus);
        bool ok = false;
        QCOMPARE(device.readAdditionalData(ok), QByteArray::fromHex("02020303040405050606"));
        QVERIFY(ok);
        // Command 0xFF0D, then seven fillers: one slot each for the start marker, five data words
        // and the end marker.
        QCOMPARE(sentWords(io), QList<quint16>({ 0xFF0D, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF }));

        answer(io, [](int, quint16) { return kAck; });
        // Replies of plain acknowledges carry no markers, so the result is ten zero bytes and ok
        // false.
        QCOMPARE(device.readAdditionalData(ok), QByteArray(10, '\0'));
        QVERIFY(!ok);
    }

    void reset()
    {
        RecordingDeviceIo io;
        answer(io, [](int, quint16) { return kAck; });
        TQ305_SPI_Device device(0, kBus);
        QVERIFY(device.resetTransceiver());
        QCOMPARE(sentWords(io), QList<quint16>({ 0xFF00, 0xFFFF }));
        // The first reset already sent message 0, so failing message 1 hits the second reset,
        // which must return false.
        io.failingSpiMessage = 1;
        QTest::ignoreMessage(QtDebugMsg, "SPI device: /dev/spidev32766.0 - Error in SPI transfer!");
        QVERIFY(!device.resetTransceiver());
    }

    void protocolTablesAndChannel()
    {
        TQ305_SPI_Device device(0, kBus);
        QCOMPARE(device.commandWord(TQ305_SPI_Device::Filler), quint16(0xFFFF));
        QCOMPARE(device.commandWord(TQ305_SPI_Device::ResetTransceiver), quint16(0xFF00));
        QCOMPARE(device.acknowledgeWord(TQ305_SPI_Device::Accepted), quint16(0xFFFE));
        QCOMPARE(device.acknowledgeWord(TQ305_SPI_Device::StartOfAdditionalData), quint16(0xFFF9));
        // A new device starts on channel 1. Channel 3 is rejected with a log line and the channel
        // stays at 2.
        QCOMPARE(device.activeChannel(), 1);
        device.setActiveChannel(2);
        QTest::ignoreMessage(QtDebugMsg, "Invalid value for ES channel!");
        device.setActiveChannel(3);
        QCOMPARE(device.activeChannel(), 2);
    }
};

ES_TEST(SpiDeviceTest)
#include "spi_devicetest.moc"
