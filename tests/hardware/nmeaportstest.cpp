/*
 * Checks NmeaPorts on two boards, each class registered for one of them. On the display, init
 * succeeds without opening any of its three readers. On the junction box, init opens readers on
 * /dev/ttyS3, ttyS1 and ttyS2 at fixed rates. Pseudo-terminals linked at those paths stand in for
 * the UARTs, and captureLog collects what init logs.
 */
#include "hardware/nmeaports.h"
#include "hardware/serialreader.h"
#include "ptypair.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>

using HardwareTest::captureLog;
using HardwareTest::sentence;

// The display keeps its serial ports closed.
class NmeaPortsDisplayTest : public QObject
{
    Q_OBJECT
private slots:
    void theDisplayOpensNoPort()
    {
        NmeaPorts ports;
        bool result = false;
        const QStringList log = captureLog([&] { result = ports.init(); });
        QVERIFY(result);
        QVERIFY(!log.join('\n').contains("About to open port"));
        QVERIFY(ports.reader1() && ports.reader2() && ports.reader3());
        QVERIFY(!ports.reader1()->isOpen() && !ports.reader2()->isOpen() && !ports.reader3()->isOpen());
        // Port numbers count from 0, so the third reader is 2.
        QCOMPARE(ports.reader3()->portNumber(), 2);
        // Starting from a non-null value proves that getNmeaPort itself returned nullptr for the
        // bad index.
        SerialReader* port = reinterpret_cast<SerialReader*>(1);
        QCOMPARE(captureLog([&] { port = ports.getNmeaPort(0); }), QStringList{"Wrong index/name of NMEA port!!!"});
        QCOMPARE(port, nullptr);
    }
};

// The junction box opens its two NMEA lines and the transceiver line.
class NmeaPortsJunctionBoxTest : public QObject
{
    Q_OBJECT
private slots:
    void theThreePortsOpenAtTheirRates()
    {
        // Each pty's slave side is linked at the device path, so the speed the port sets can be
        // read back through slaveAttributes.
        PtyPair ttyS3, ttyS1, ttyS2;
        QVERIFY(ttyS3.linkAs("/dev/ttyS3") && ttyS1.linkAs("/dev/ttyS1") && ttyS2.linkAs("/dev/ttyS2"));
        NmeaPorts ports;
        bool result = false;
        captureLog([&] { result = ports.init(); });
        QVERIFY(result);
        QCOMPARE(ports.getNmeaPort(0), ports.reader1());
        QCOMPARE(ports.getNmeaPort(1), ports.reader2());
        QCOMPARE(ports.getNmeaPort(2), ports.reader3());
        QCOMPARE(ports.reader1()->devicePath(), QStringLiteral("/dev/ttyS3"));
        QCOMPARE(ports.reader2()->devicePath(), QStringLiteral("/dev/ttyS1"));
        QCOMPARE(ports.reader3()->devicePath(), QStringLiteral("/dev/ttyS2"));
        termios t = ttyS3.slaveAttributes();
        QCOMPARE(cfgetospeed(&t), speed_t(B4800));
        t = ttyS1.slaveAttributes();
        QCOMPARE(cfgetospeed(&t), speed_t(B4800));
        t = ttyS2.slaveAttributes();
        // The third line runs at 115200, the two NMEA lines at 4800.
        QCOMPARE(cfgetospeed(&t), speed_t(B115200));

        QSignalSpy received(ports.reader2(), &SerialReader::lineReceived);
        ttyS1.write(sentence("GPZDA,120000.00,01,01,2024,00,00"));
        QTRY_COMPARE(received.count(), 1);
        // The second argument of lineReceived is the reader's port number, 1 for reader2.
        QCOMPARE(received.at(0).at(1).toInt(), 1);
        // Index 3 is past the three readers and gives no port.
        QCOMPARE(ports.getNmeaPort(3), nullptr);
    }

    void aMissingPortFailsAlone()
    {
        PtyPair ttyS3, ttyS2;
        QVERIFY(ttyS3.linkAs("/dev/ttyS3") && ttyS2.linkAs("/dev/ttyS2"));
        NmeaPorts ports;
        bool result = true;
        const QStringList log = captureLog([&] { result = ports.init(); });
        // init reports failure when any one port fails to open, yet the other two are still
        // opened.
        QVERIFY(!result);
        QVERIFY(ports.reader1()->isOpen());
        QVERIFY(!ports.reader2()->isOpen());
        QVERIFY(ports.reader3()->isOpen());
        QVERIFY(log.contains("Error opening port: /dev/ttyS1 - The /dev/ttyS1 file doesn't exists"));
    }
};

ES_TEST_DISPLAY(NmeaPortsDisplayTest)
ES_TEST_JUNCTIONBOX(NmeaPortsJunctionBoxTest)

#include "nmeaportstest.moc"
