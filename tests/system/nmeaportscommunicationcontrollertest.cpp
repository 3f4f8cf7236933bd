/*
 * Runs NmeaPortsCommunicationController on pseudo-terminal pairs linked at the junction box's
 * serial device paths, so NmeaPorts opens them as its lines. Received lines come out of
 * receivedNmeaListFromSerial as Other_Message groups, and groups are written only when their port
 * is a serial port. While the loop test runs, it sets both readers to 4800 baud, takes incoming
 * lines itself and holds back normal output; when it ends, the first reader's rate is restored. A
 * separate class checks the display build, which has no loop test and writes no group.
 */
#include "hardware/looptest.h"
#include "hardware/nmeaports.h"
#include "hardware/serialreader.h"
#include "ptypair.h"
#include "system/nmeaportscommunicationcontroller.h"
#include "testregistry.h"

#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>

using HardwareTest::captureLog;
using HardwareTest::runFor;
using HardwareTest::sentence;
using HardwareTest::waitUntil;

// The junction box's serial NMEA lines: received lines become groups,
// groups go out on their port, and the loop test takes the lines over
// while it runs.
class NmeaPortsCommunicationControllerTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<PtyPair> m_port1;
    std::unique_ptr<PtyPair> m_port2;
    std::unique_ptr<PtyPair> m_transceiver;
    std::unique_ptr<NmeaPorts> m_ports;
    std::unique_ptr<NmeaPortsCommunicationController> m_controller;

private slots:
    void init()
    {
        m_port1 = std::make_unique<PtyPair>();
        m_port2 = std::make_unique<PtyPair>();
        m_transceiver = std::make_unique<PtyPair>();
        // Links must exist before NmeaPorts::init opens them. The tests show Serial_1 writes
        // arriving on m_port1, lines from m_port2 tagged Serial_2, and link index 2 reaching
        // m_transceiver.
        QVERIFY(m_port1->linkAs("/dev/ttyS3") && m_port2->linkAs("/dev/ttyS1") && m_transceiver->linkAs("/dev/ttyS2"));
        m_ports = std::make_unique<NmeaPorts>();
        captureLog([&] { QVERIFY(m_ports->init()); });
        m_controller = std::make_unique<NmeaPortsCommunicationController>(m_ports.get());
    }

    void cleanup()
    {
        // Torn down in reverse build order: the controller before the ports it uses, and the pty
        // pairs last.
        m_controller.reset();
        m_ports.reset();
        m_transceiver.reset();
        m_port2.reset();
        m_port1.reset();
    }

    void receivedLinesBecomeGroups()
    {
        QSignalSpy groups(m_controller.get(), &NmeaPortsCommunicationController::receivedNmeaListFromSerial);
        const QByteArray line = sentence("SDDPT,12.3,0.5,250");
        m_port2->write(line);
        QVERIFY(waitUntil([&] { return groups.count() == 1; }));
        const auto group = groups.at(0).at(0).value<NmeaGroupInfo>();
        QCOMPARE(group.getNmeaMessages(), QStringList{QString::fromLatin1(line)});
        QCOMPARE(group.getPort(), Serial_2);
        QCOMPARE(group.getMessageType(), Other_Message);
    }

    void groupsGoOutOnTheirPortOnly_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("written");
        QTest::newRow("serial 1") << int(Serial_1) << true;
        QTest::newRow("network") << int(UDP) << false;
        QTest::newRow("display port 1") << int(Add_Serial_1) << false;
    }

    // Only Serial_1 writes, with both sentences back to back. UDP and Add_Serial_1 log the
    // wrong-port message and write nothing within 100 ms. The transceiver link gets no ordinary
    // group in any row.
    void groupsGoOutOnTheirPortOnly()
    {
        QFETCH(int, port);
        QFETCH(bool, written);
        const QString a = QString::fromLatin1(sentence("SDDPT,12.3,0.5,250"));
        const QString b = QString::fromLatin1(sentence("HEHDT,274.1,T"));
        const QStringList log
            = captureLog([&] { m_controller->sendNmeaGroupOverSerialPort(NmeaGroupInfo({a, b}, Port(port))); });
        if (written) {
            QCOMPARE(QString::fromLatin1(m_port1->readAtLeast((a + b).size())), a + b);
        } else {
            QVERIFY(log.contains("Wrong index/name of NMEA port!!!"));
            runFor(100);
            QVERIFY(m_port1->readAvailable().isEmpty() && m_port2->readAvailable().isEmpty());
        }
        QVERIFY(m_transceiver->readAvailable().isEmpty());
    }

    void theLoopTestTakesThePortsAndGivesThemBack()
    {
        LoopTest* test = m_controller->getLoopTest();
        QVERIFY(test);
        // Starting reader 1 at 38400 lets the test see the rate change to 4800 while the loop test
        // runs and return to 38400 afterwards.
        QVERIFY(m_ports->reader1()->setBaudRate(38400));
        QSignalSpy groups(m_controller.get(), &NmeaPortsCommunicationController::receivedNmeaListFromSerial);
        QSignalSpy finished(test, &LoopTest::finishedTesting);
        test->runTest();
        QVERIFY(test->isTestRunning());
        QCOMPARE(m_ports->reader1()->baudRate(), 4800);
        QCOMPARE(m_ports->reader2()->baudRate(), 4800);
        // Drains port 1 so the later HDT check sees only what came out during and after the loop
        // test.
        m_port1->readAvailable();
        m_controller->sendNmeaGroupOverSerialPort(NmeaGroupInfo({QString::fromLatin1(sentence("HEHDT,274.1,T"))}, Serial_1));
        m_port2->write(LoopTest::TestMessage.toLatin1());
        // The loop test counts the test message from port 2, and no group is emitted for it.
        QVERIFY(waitUntil([&] { return test->getReceivedCounter_2() == 1; }));
        QCOMPARE(groups.count(), 0);
        // finishedTesting may take several seconds, so this wait allows up to 8000 ms.
        QVERIFY(waitUntil([&] { return finished.count() == 1; }, 8000));
        QVERIFY(!m_port1->readAvailable().contains("HDT"));
        QCOMPARE(m_ports->reader1()->baudRate(), 38400);
        QCOMPARE(m_ports->reader2()->baudRate(), 4800);
        // A second end without a new start changes nothing.
        QVERIFY(m_ports->reader1()->setBaudRate(4800));
        m_controller->revertPortSettingsAfterLoopTest();
        QCOMPARE(m_ports->reader1()->baudRate(), 4800);
    }

    // The transceiver link polls its port on the serial thread: a loop-test
    // sentence for it waits for that thread instead of being written from
    // this one beside it.
    void testSentencesForTheTransceiverLinkAreWrittenOnItsThread()
    {
        SerialReader* link = m_ports->reader3();
        QVERIFY(link && link->thread() != thread());
        // The queued lambda takes the semaphore and blocks the link's thread until release() gives
        // it back.
        QSemaphore gate;
        // held makes release run only once, so the scope guard releases the semaphore only when an
        // early failed check skipped the explicit call.
        bool held = true;
        const auto release = [&] {
            if (held)
                gate.release();
            held = false;
        };
        const auto releaseOnFailure = qScopeGuard(release);
        QMetaObject::invokeMethod(link, [&gate] { gate.acquire(); }, Qt::QueuedConnection);
        m_controller->sendTestMessageOverSerialPort(LoopTest::TestMessage, 2);
        runFor(200);
        // After 200 ms with that thread blocked, nothing has reached the transceiver, so the write
        // was not made from the test thread.
        QVERIFY(m_transceiver->readAvailable().isEmpty());
        release();
        QCOMPARE(QString::fromLatin1(m_transceiver->readAtLeast(LoopTest::TestMessage.size())), LoopTest::TestMessage);
    }

    void testSentencesForAPortWithoutReaderAreDropped()
    {
        // Indexes 7 and -1 have no reader, and nothing is written.
        m_controller->sendTestMessageOverSerialPort(LoopTest::TestMessage, 7);
        m_controller->sendTestMessageOverSerialPort(LoopTest::TestMessage, -1);
        runFor(50);
        QVERIFY(m_port1->readAvailable().isEmpty());
    }
};

// The display has no serial NMEA lines: nothing passes, and there is no loop test.
class NmeaPortsCommunicationControllerDisplayTest : public QObject
{
    Q_OBJECT
private slots:
    void nothingPasses()
    {
        NmeaPorts ports;
        captureLog([&] { ports.init(); });
        NmeaPortsCommunicationController controller(&ports);
        // In this build the controller has no loop test, and a Serial_1 group only logs the
        // wrong-port message.
        QVERIFY(!controller.getLoopTest());
        const QStringList log
            = captureLog([&] { controller.sendNmeaGroupOverSerialPort(NmeaGroupInfo({"$SDDPT,1*00\r\n"}, Serial_1)); });
        QVERIFY(log.contains("Wrong index/name of NMEA port!!!"));
    }
};

ES_TEST_JUNCTIONBOX(NmeaPortsCommunicationControllerTest)
ES_TEST_DISPLAY(NmeaPortsCommunicationControllerDisplayTest)
#include "nmeaportscommunicationcontrollertest.moc"
