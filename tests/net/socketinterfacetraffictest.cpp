#include "hardware/ethernetinterfaces.h"
#include "net/errorlogger.h"
#include "net/socketinterface.h"
#include "privatenetwork.h"
#include "system/systeminformation.h"
#include "system/udp61162450controller.h"
#include "testregistry.h"
#include "udptestsupport.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>

#include <memory>

using namespace UdpTest;

namespace {

const QHostAddress kLocalGroup("239.192.0.9");

bool junctionBox()
{
    return SystemInformation::instance().isSoftwareJB();
}

// A socket that sends as the other program of this machine does (or, out of
// "eth1", as the ship's network does), heard by this machine's group members.
class Sender
{
public:
    explicit Sender(const QString& interface)
    {
        m_socket.bind(QHostAddress(QHostAddress::AnyIPv4), 0);
        m_socket.setMulticastInterface(QNetworkInterface::interfaceFromName(interface));
        m_socket.setSocketOption(QAbstractSocket::MulticastLoopbackOption, 1);
    }
    void send(const QByteArray& data, const QHostAddress& group, quint16 port, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            m_socket.writeDatagram(data, group, port);
        // Loopback delivery is immediate; the pause only keeps the order
        // of arrival and reading certain without running the event loop.
        QThread::msleep(20);
    }

private:
    QUdpSocket m_socket;
};

} // namespace

// The socket interface on real sockets: what waited before the start,
// communication switched off, missed notifications, reading a flood in
// bounded turns, send failures and the alert socket beside the NMEA socket.
class SocketInterfaceTrafficTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<EthernetInterfaces> m_interfaces;
    std::unique_ptr<Udp61162450Controller> m_controller;
    std::unique_ptr<socketInterface> m_interface;

    quint16 receivingPort() const { return m_controller->getNmeaOverUdpLocalPort_forReceiving(); }
    QUdpSocket* localSocket() const { return m_controller->getNmeaOverUdpLocalSocket(); }
    QByteArray gga(int line = 1) const { return datagram(QString("s:AB1234,n:%1").arg(line), kGga); }

    // Reads what is waiting on the local socket now.
    void readOnce() { m_interface->processPendingDatagrams(localSocket()); }

private slots:
    void init()
    {
        ES_REQUIRE_PRIVATE_NETWORK(EsTest::addShipInterface());
        captureDebug([this] {
            m_interfaces = std::make_unique<EthernetInterfaces>(nullptr, QString());
            m_controller = std::make_unique<Udp61162450Controller>(m_interfaces.get());
            m_controller->setSocketInterfaces("239.192.0.4", 60004);
            m_controller->setAlertSocketInterfaces("239.192.0.4", 60004);
            m_interface = std::make_unique<socketInterface>(m_controller.get());
        });
        // The missed-notification check runs when a test calls it.
        m_interface->findChild<QTimer*>()->stop();
        m_interface->init();
        m_interface->setEnableCommunication(true);
    }

    void cleanup()
    {
        m_interface.reset();
        m_controller.reset();
        m_interfaces.reset();
    }

    // Only what waited before communication was enabled is dropped; the first
    // datagram after the start is read however late it comes.
    void startDropsOnlyWhatWaited_data()
    {
        QTest::addColumn<bool>("waitingBeforeStart");
        QTest::newRow("datagrams waiting") << true;
        QTest::newRow("nothing waiting") << false;
    }
    void startDropsOnlyWhatWaited()
    {
        QFETCH(bool, waitingBeforeStart);
        captureDebug([this] { m_interface = std::make_unique<socketInterface>(m_controller.get()); });
        m_interface->findChild<QTimer*>()->stop();
        m_interface->init();
        Sender internal("lo");
        if (waitingBeforeStart)
            internal.send(gga(1), kLocalGroup, receivingPort(), 2);
        QTest::qWait(50);
        m_interface->setEnableCommunication(true);
        QSignalSpy handed(m_interface.get(), &socketInterface::recievedMessage);
        QTest::qWait(100);
        QCOMPARE(handed.count(), 0);

        internal.send(gga(3), kLocalGroup, receivingPort());
        QTRY_COMPARE_WITH_TIMEOUT(handed.count(), 1, 2000);
        QCOMPARE(handed.first().at(0).toByteArray(), gga(3));
        QVERIFY(handed.first().at(2).toBool());
    }

    // What is sent before the groups are known goes out, in order, once they are.
    void sentBeforeTheGroupsAreKnown()
    {
        captureDebug([this] { m_interface = std::make_unique<socketInterface>(m_controller.get()); });
        m_interface->findChild<QTimer*>()->stop();
        QUdpSocket listener;
        QVERIFY(listener.bind(kLocalGroup, m_controller->getNmeaOverUdpLocalPort_forSending(),
                              QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint));
        QVERIFY(listener.joinMulticastGroup(kLocalGroup, QNetworkInterface::interfaceFromName("lo")));

        const QStringList debug = captureDebug([this] {
            m_interface->sendNmeaDatagrams({QByteArray("first"), QByteArray("second")}, true);
            m_interface->sendNmeaDatagrams({QByteArray("third")}, true);
        });
        QCOMPARE(debug, QStringList());
        QVERIFY(!listener.waitForReadyRead(100));

        m_interface->init();
        QList<QByteArray> received;
        QElapsedTimer clock;
        clock.start();
        while (received.size() < 3 && clock.elapsed() < 5000) {
            if (listener.hasPendingDatagrams() || listener.waitForReadyRead(100))
                while (listener.hasPendingDatagrams())
                    received << listener.receiveDatagram().data();
        }
        QCOMPARE(received, QList<QByteArray>({"first", "second", "third"}));
    }

    void switchedOffReadsAndCountsNothing()
    {
        readOnce();
        m_interface->setEnableCommunication(false);
        QSignalSpy handed(m_interface.get(), &socketInterface::recievedMessage);
        const int errors = ErrorLogger::instance()->getUdpTotal();

        Sender("lo").send(QByteArray("UdPbX\0", 6) + "\\s:AB1234,n:1*00\\", kLocalGroup, receivingPort());
        m_interface->checkForJammedSockets();
        m_interface->checkForJammedSockets();
        QTest::qWait(100);

        QCOMPARE(handed.count(), 0);
        QCOMPARE(ErrorLogger::instance()->getUdpTotal(), errors);
        QVERIFY(localSocket()->hasPendingDatagrams());
    }

    // A datagram whose notification never came is read at the second check
    // that finds it waiting.
    void missedNotificationReadAtSecondSighting()
    {
        readOnce();
        QSignalSpy handed(m_interface.get(), &socketInterface::recievedMessage);
        Sender("lo").send(gga(), kLocalGroup, receivingPort());

        QStringList debug = captureDebug([this] { m_interface->checkForJammedSockets(); });
        QCOMPARE(handed.count(), 0);
        debug = captureDebug([this] { m_interface->checkForJammedSockets(); });
        QCOMPARE(handed.count(), 1);
        // The display's one socket is its NMEA socket as well.
        QCOMPARE(debug, QStringList{junctionBox() ? "######## L" : "######## N"});
    }

    // One notification reads a bounded number of datagrams; the rest are read
    // in later turns of the event loop, so a flood never holds it.
    void floodReadInBoundedTurns()
    {
        readOnce();
        QSignalSpy handed(m_interface.get(), &socketInterface::recievedMessage);
        const int sent = 150;
        Sender("lo").send(gga(), kLocalGroup, receivingPort(), sent);

        m_interface->processPendingDatagrams(localSocket());
        QCOMPARE(handed.count(), socketInterface::kMaximumDatagramsPerRead);
        QVERIFY(localSocket()->hasPendingDatagrams());
        QTRY_COMPARE_WITH_TIMEOUT(handed.count(), sent, 5000);
    }

    // A failed write is reported and ends its list: nothing after it is sent.
    void failedWriteEndsTheList()
    {
        QUdpSocket listener;
        QVERIFY(listener.bind(kLocalGroup, m_controller->getNmeaOverUdpLocalPort_forSending(),
                              QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint));
        QVERIFY(listener.joinMulticastGroup(kLocalGroup, QNetworkInterface::interfaceFromName("lo")));

        const QStringList debug = captureDebug(
            [this] { m_interface->sendNmeaDatagrams({QByteArray(70000, 'x'), QByteArray("after")}, true); });
        QCOMPARE(debug.size(), 1);
        QVERIFY(debug.first().startsWith("ERROR STRING: nmeaLocalSocket   "));
        QVERIFY(!listener.waitForReadyRead(200));

        m_interface->sendNmeaDatagrams({QByteArray("after")}, true);
        QVERIFY(listener.waitForReadyRead(2000));
        QCOMPARE(listener.receiveDatagram().data(), QByteArray("after"));
    }

    // While the alert group is the NMEA group the NMEA socket alone reads its
    // traffic; on a group of its own the alert socket reads again.
    void alertSocketBesideTheNmeaSocket()
    {
        if (!junctionBox())
            QSKIP("the display has no alert socket");
        readOnce();
        QSignalSpy handed(m_interface.get(), &socketInterface::recievedMessage);
        Sender ship("eth1");
        ship.send(gga(), QHostAddress("239.192.0.4"), 60004);
        QTRY_COMPARE_WITH_TIMEOUT(handed.count(), 1, 2000);
        // Two missed-notification checks pass without a second copy.
        for (int check = 0; check < 3; ++check)
            captureDebug([this] { m_interface->checkForJammedSockets(); });
        QTest::qWait(50);
        QCOMPARE(handed.count(), 1);
        QCOMPARE(handed.first().at(2).toBool(), false);

        captureDebug([this] { m_controller->updateAlertGroup(2); });
        ship.send(gga(2), QHostAddress("239.192.0.18"), 60018);
        QTRY_COMPARE_WITH_TIMEOUT(handed.count(), 2, 2000);
        QCOMPARE(handed.last().at(0).toByteArray(), gga(2));
    }
};

ES_TEST(SocketInterfaceTrafficTest)
#include "socketinterfacetraffictest.moc"
