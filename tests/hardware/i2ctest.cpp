/*
 * Tests the I2C bus, the LED expander singleton and the bus switch against a RecordingDeviceIo,
 * which logs each device call as text, gives descriptor 7 on open and fails the calls it is told
 * to. The expander's bus and retry state carry from test to test, so cleanup closes its bus.
 */
#include "hardware/i2c.h"
#include "hardware/i2c_led.h"
#include "hardware/i2c_switch.h"
#include "ptypair.h"
#include "recordingdeviceio.h"
#include "testregistry.h"

#include <QTest>

// The I2C bus, the LED expander and the bus switch, frame by frame.
class I2cTest : public QObject
{
    Q_OBJECT
private slots:
    // The expander keeps its bus between calls; each test starts without one.
    void cleanup()
    {
        RecordingDeviceIo io;
        // The close runs while a recording io is installed, like every device call in these tests.
        I2C_LED::getInstance()->closeBus();
    }

    void busOpensAndCloses()
    {
        RecordingDeviceIo io;
        {
            I2C bus;
            // init returns the descriptor from open; leaving the block closes it, so both calls
            // are logged before the compare.
            QCOMPARE(bus.init(), 7);
            QVERIFY(bus.isOpen());
        }
        QCOMPARE(io.calls, QStringList({ "open /dev/i2c-1", "close 7" }));
    }

    void busThatCannotOpen()
    {
        RecordingDeviceIo io;
        io.openFails = true;
        QTest::ignoreMessage(QtDebugMsg, "ERROR, I2C open()");
        I2C bus;
        QCOMPARE(bus.init(), -1);
        QVERIFY(!bus.isOpen());
    }

    void ledPatterns_data()
    {
        QTest::addColumn<int>("leds");
        QTest::addColumn<QString>("written");
        QTest::newRow("none") << 0 << "byteData 9 reg 1 0x1c";
        QTest::newRow("bit 6") << 0x40 << "byteData 9 reg 1 0x5c";
        QTest::newRow("28") << 28 << "byteData 9 reg 1 0x1c";
        // Every case fits the written byte being the pattern with bits 0x1c added: 0x40 gives
        // 0x5c, while 28 (0x1c) and 92 (0x5c) come out as they went in.
        QTest::newRow("92") << 92 << "byteData 9 reg 1 0x5c";
    }
    void ledPatterns()
    {
        QFETCH(int, leds);
        QFETCH(QString, written);
        RecordingDeviceIo io;
        QVERIFY(I2C_LED::getInstance()->init(9));
        // init(9) works on descriptor 9 and writes its configuration; clearing the calls leaves
        // only the pattern's frames.
        io.calls.clear();
        QVERIFY(I2C_LED::getInstance()->setLeds(static_cast<unsigned char>(leds)));
        // Each pattern selects slave 0x3b again before it writes register 1.
        QCOMPARE(io.calls, QStringList({ "slave 9 0x3b", written }));
    }

    // Nothing hands the expander a bus: the first pattern opens one itself,
    // so the LEDs are written on the right bus and slave.
    void firstPatternOpensTheBus()
    {
        RecordingDeviceIo io;
        QVERIFY(I2C_LED::getInstance()->setLeds(60));
        QVERIFY(I2C_LED::getInstance()->setLeds(92));
        // The opening writes register 3 once; each pattern then selects the slave and writes
        // register 1, with 60 going out as 0x3c.
        QCOMPARE(io.calls,
            QStringList({ "open /dev/i2c-1", "slave 7 0x3b", "byteData 7 reg 3 0x83", "slave 7 0x3b",
                "byteData 7 reg 1 0x3c", "slave 7 0x3b", "byteData 7 reg 1 0x5c" }));
    }

    // With the bus missing, the LEDs (changed about twice a second) report
    // it once and try it again only at the retry interval, until it is back.
    void missingBusIsReportedOnceAndRetriedAtItsInterval()
    {
        RecordingDeviceIo io;
        io.openFails = true;
        I2C_LED* leds = I2C_LED::getInstance();
        const QStringList log = HardwareTest::captureLog([leds] {
            for (int i = 0; i < 20; ++i)
                leds->setLeds(0);
        });
        // Twenty calls give one open and two messages, because the retry interval holds off the
        // rest.
        QCOMPARE(log, QStringList({ "ERROR, I2C open()", "ERROR, setLeds error 1" }));
        QCOMPARE(io.calls, QStringList({ "open /dev/i2c-1" }));

        leds->setBusRetryIntervalMs(0);
        // With a zero interval each call retries, and the repeated failure logs nothing.
        QVERIFY(HardwareTest::captureLog([leds] { QVERIFY(!leds->setLeds(0)); }).isEmpty());
        io.openFails = false;
        QCOMPARE(HardwareTest::captureLog([leds] { QVERIFY(leds->setLeds(0)); }),
            QStringList({ "I2C bus of the LEDs opened" }));
        // The default is put back because the singleton keeps it for the later tests.
        leds->setBusRetryIntervalMs(I2C_LED::kDefaultBusRetryIntervalMs);
        // These are the first failing open, the silent retry and the one that succeeds.
        QCOMPARE(io.calls.mid(0, 3), QStringList({ "open /dev/i2c-1", "open /dev/i2c-1", "open /dev/i2c-1" }));
    }

    void ledFailures_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("message");
        QTest::newRow("slave") << "slave"
                               << "ERROR, I2C ioctl error 1 for init leds";
        QTest::newRow("configuration") << "byteData"
                                       << "ERROR, I2C ioctl error 2 for init leds";
    }
    void ledFailures()
    {
        QFETCH(QString, failing);
        QFETCH(QString, message);
        RecordingDeviceIo io;
        io.failingCalls << failing;
        QTest::ignoreMessage(QtDebugMsg, message.toUtf8().constData());
        // A failing slave select gives error 1 and a failing configuration write gives error 2;
        // either way init returns false.
        QVERIFY(!I2C_LED::getInstance()->init(9));
    }

    void switchCommands()
    {
        RecordingDeviceIo io;
        I2C_Switch bus;
        QVERIFY(bus.enableSwitchOnExtension(5, 0));
        QVERIFY(bus.resetSwitchOnExtension(5));
        // On descriptor 5, enabling extension 0 selects slave 0x71 and sends 0x01; a timeout frame
        // follows, then the reset selects the slave again and sends 0x00.
        QCOMPARE(
            io.calls, QStringList({ "slave 5 0x71", "byte 5 0x01", "timeout 5 1", "slave 5 0x71", "byte 5 0x00" }));
    }

    void switchFailures()
    {
        RecordingDeviceIo io;
        I2C_Switch bus;
        io.failingCalls << "byte";
        QTest::ignoreMessage(QtDebugMsg, "ERROR, I2C enable error for SWITCH extension");
        QVERIFY(!bus.enableSwitchOnExtension(5, 2));
        QVERIFY(!bus.resetSwitchOnExtension(5));
        io.failingCalls = QStringList({ "slave" });
        QTest::ignoreMessage(QtDebugMsg, "ERROR, I2C ioctl error for SWITCH extension");
        // A failing slave select gives a different message from a failing byte write.
        QVERIFY(!bus.resetSwitchOnExtension(5));
    }
};

ES_TEST(I2cTest)
#include "i2ctest.moc"
