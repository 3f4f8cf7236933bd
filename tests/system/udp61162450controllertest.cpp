#include "../settings/messagecapture.h"
#include "hardware/ethernetinterfaces.h"
#include "net/nmeaoverudpcontroller.h"
#include "privatenetwork.h"
#include "system/systeminformation.h"
#include "system/udp61162450controller.h"
#include "testregistry.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

#include <memory>

namespace {

bool junctionBox()
{
    return SystemInformation::instance().isSoftwareJB();
}

QStringList joinLines(const QStringList& messages)
{
    QStringList joins;
    for (const QString& message : messages) {
        if (message.startsWith("Socket: "))
            joins << message;
    }
    return joins;
}

QString join(const QString& socket, const QString& group, int port, const QString& interface)
{
    return QString("Socket: %1 Address: %2 Port: %3 Interface: %4 ---- JOIN MULTICAST OK!")
        .arg(socket, group)
        .arg(port)
        .arg(interface);
}

// Sends one datagram as a program on this machine does: out of the named
// interface, heard by this machine's own members of the group there.
void sendVia(const QString& interface, const QHostAddress& to, quint16 port)
{
    QUdpSocket sender;
    sender.bind(QHostAddress(QHostAddress::AnyIPv4), 0);
    sender.setMulticastInterface(QNetworkInterface::interfaceFromName(interface));
    sender.setSocketOption(QAbstractSocket::MulticastLoopbackOption, 1);
    sender.writeDatagram("probe", to, port);
}

bool receivedWithin(QUdpSocket* socket, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        if (socket->hasPendingDatagrams()) {
            socket->receiveDatagram();
            return true;
        }
        QTest::qWait(5);
    }
    return false;
}

} // namespace

// Which sockets each program opens, on which groups, ports and interfaces,
// and how group changes rebind them. Runs in a network namespace of its own
// with "lo:1", "lo:2" and a ship interface "eth1".
class Udp61162450ControllerTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<EthernetInterfaces> m_interfaces;
    std::unique_ptr<Udp61162450Controller> m_controller;

    void bindNavigationGroup()
    {
        MessageCapture quiet;
        m_controller->setSocketInterfaces("239.192.0.4", 60004);
        m_controller->setAlertSocketInterfaces("239.192.0.4", 60004);
    }

private slots:
    void init()
    {
        ES_REQUIRE_PRIVATE_NETWORK(EsTest::addShipInterface());
        MessageCapture quiet;
        m_interfaces = std::make_unique<EthernetInterfaces>(nullptr, QString());
        m_controller = std::make_unique<Udp61162450Controller>(m_interfaces.get());
    }

    void cleanup()
    {
        m_controller.reset();
        m_interfaces.reset();
    }

    void socketsOfTheProgram()
    {
        Udp61162450Controller& c = *m_controller;
        QCOMPARE(c.getBinaryOverUdpSocket()->objectName(), QString("binaryLocalSocket"));
        QCOMPARE(c.getNmeaOverUdpLocalSocket()->objectName(), QString("nmeaLocalSocket"));
        if (!junctionBox()) {
            QCOMPARE(c.getNmeaOverUdpSocket(), c.getNmeaOverUdpLocalSocket());
            QVERIFY(!c.getBinaryOverUdpSocketForWindowsLogging());
            QVERIFY(!c.getNetworkAdministrationUdpSocket());
            QVERIFY(!c.getAlertsUdpSocket());
            return;
        }
        QCOMPARE(c.getNmeaOverUdpSocket()->objectName(), QString("nmeaSocket"));
        QCOMPARE(c.getBinaryOverUdpSocketForWindowsLogging()->objectName(), QString("binarySocketForWindowsLogging"));
        QCOMPARE(c.getNetworkAdministrationUdpSocket()->objectName(), QString("networkAdministrationSocket"));
        QCOMPARE(c.getAlertsUdpSocket()->objectName(), QString("alertOverUdpSocket"));
    }

    void groupsPortsAndInterfaces()
    {
        MessageCapture capture;
        m_controller->setSocketInterfaces("239.192.0.4", 60004);
        m_controller->setAlertSocketInterfaces("239.192.0.4", 60004);

        const QStringList expected = junctionBox()
            ? QStringList{join("binaryLocalSocket", "239.192.0.24", 60024, "lo:1"),
                          join("nmeaSocket", "239.192.0.4", 60004, "eth1"),
                          join("networkAdministrationSocket", "239.192.0.56", 60056, "eth1"),
                          join("nmeaLocalSocket", "239.192.0.9", 60010, "lo:1"),
                          join("binarySocketForWindowsLogging", "239.192.0.23", 60023, "eth1")}
            : QStringList{join("binaryLocalSocket", "239.192.0.24", 60024, "lo:2"),
                          join("nmeaLocalSocket", "239.192.0.9", 60009, "lo:2")};
        QCOMPARE(joinLines(capture.taken()), expected);

        Udp61162450Controller& c = *m_controller;
        QCOMPARE(c.getNmeaOverUdpGroupAddress(), QHostAddress(junctionBox() ? "239.192.0.4" : "239.192.0.9"));
        QCOMPARE(c.getNmeaOverUdpPort(), quint16(junctionBox() ? 60004 : 60010));
        QCOMPARE(c.getNmeaOverUdpLocalPort_forSending(), quint16(junctionBox() ? 60009 : 60010));
        QCOMPARE(c.getNmeaOverUdpLocalPort_forReceiving(), quint16(junctionBox() ? 60010 : 60009));
        // The sockets between the programs are bound to their group, the
        // others to every address.
        QCOMPARE(c.getNmeaOverUdpLocalSocket()->localAddress(), QHostAddress("239.192.0.9"));
        QCOMPARE(c.getBinaryOverUdpSocket()->localAddress(), QHostAddress("239.192.0.24"));
        if (junctionBox())
            QCOMPARE(c.getNmeaOverUdpSocket()->localAddress(), QHostAddress(QHostAddress::AnyIPv4));
    }

    // Only the sockets between the two programs hear their own machine, and
    // they send over the internal link; the others send on the ship's network.
    void loopbackAndSendingInterface()
    {
        bindNavigationGroup();
        for (QUdpSocket* socket : m_controller->findChildren<QUdpSocket*>()) {
            const bool local = socket->objectName().contains("Local");
            QCOMPARE(socket->socketOption(QAbstractSocket::MulticastLoopbackOption).toInt(), local ? 1 : 0);
            QCOMPARE(socket->multicastInterface().name(), QString(local ? "lo" : "eth1"));
        }
    }

    // Another program of this machine may join a group on another
    // interface: what it gets there is not the socket's, or the socket reads
    // a datagram twice when it comes on both.
    void whatReachesTheSockets_data()
    {
        QTest::addColumn<bool>("local");
        QTest::addColumn<QString>("via");
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("otherMemberThere");
        QTest::addColumn<bool>("arrives");

        QTest::newRow("local group on the internal link") << true << "lo" << "239.192.0.9" << false << true;
        QTest::newRow("local group from the ship") << true << "eth1" << "239.192.0.9" << false << false;
        QTest::newRow("local group from the ship, joined there by another")
            << true << "eth1" << "239.192.0.9" << true << false;
        QTest::newRow("unicast to the local port") << true << "lo" << "127.0.0.1" << false << false;
        QTest::newRow("ship group from the ship") << false << "eth1" << "239.192.0.4" << false << true;
        QTest::newRow("ship group on the internal link") << false << "lo" << "239.192.0.4" << false << false;
        QTest::newRow("ship group on the internal link, joined there by another")
            << false << "lo" << "239.192.0.4" << true << false;
    }

    void whatReachesTheSockets()
    {
        QFETCH(bool, local);
        QFETCH(QString, via);
        QFETCH(QString, group);
        QFETCH(bool, otherMemberThere);
        QFETCH(bool, arrives);
        if (!local && !junctionBox())
            QSKIP("the display joins no ship group");
        bindNavigationGroup();
        QUdpSocket* socket = local ? m_controller->getNmeaOverUdpLocalSocket() : m_controller->getNmeaOverUdpSocket();
        QUdpSocket other;
        if (otherMemberThere) {
            QVERIFY(other.bind(QHostAddress(QHostAddress::AnyIPv4), socket->localPort(),
                               QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint));
            QVERIFY(other.joinMulticastGroup(QHostAddress(group), QNetworkInterface::interfaceFromName(via)));
        }

        sendVia(via, QHostAddress(group), socket->localPort());

        QCOMPARE(receivedWithin(socket, arrives ? 2000 : 200), arrives);
    }

    // On the NMEA group the NMEA socket reads the alert traffic: the alert
    // socket only sends and holds nothing nobody reads; on a group of its own
    // it is a member again.
    void alertSocketReadsOnlyAGroupOfItsOwn()
    {
        if (!junctionBox())
            QSKIP("the display has no alert socket");
        bindNavigationGroup();
        QUdpSocket* alerts = m_controller->getAlertsUdpSocket();
        QCOMPARE(alerts->state(), QAbstractSocket::BoundState);
        sendVia("eth1", QHostAddress("239.192.0.4"), 60004);
        QVERIFY(receivedWithin(m_controller->getNmeaOverUdpSocket(), 2000));
        QVERIFY(!receivedWithin(alerts, 200));

        MessageCapture quiet;
        m_controller->updateAlertGroup(2);
        sendVia("eth1", QHostAddress("239.192.0.18"), 60018);
        QVERIFY(receivedWithin(alerts, 2000));
    }

    void groupChangeRebindsOnce()
    {
        bindNavigationGroup();
        QSignalSpy changed(m_controller.get(), &Udp61162450Controller::nmeaGroupChanged);
        {
            MessageCapture first;
            m_controller->updateNmeaGroup(3);
            QVERIFY(!joinLines(first.taken()).isEmpty());
        }
        {
            MessageCapture repeated;
            m_controller->updateNmeaGroup(3);
            QVERIFY(joinLines(repeated.taken()).isEmpty());
        }
        QCOMPARE(changed.count(), 1);

        MessageCapture quiet;
        m_controller->updateNmeaGroup(7);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(m_controller->nmeaOverUdpController()->getCurrentNmeaGroup(), 8);
        if (junctionBox()) {
            QCOMPARE(m_controller->getNmeaOverUdpGroupAddress(), QHostAddress("239.192.0.8"));
            QCOMPARE(m_controller->getNmeaOverUdpPort(), quint16(60008));
            QCOMPARE(m_controller->getNmeaOverUdpSocket()->localPort(), quint16(60008));
        } else {
            // The display stays on the local group whatever the ship's group.
            QCOMPARE(m_controller->getNmeaOverUdpGroupAddress(), QHostAddress("239.192.0.9"));
            QCOMPARE(m_controller->getNmeaOverUdpPort(), quint16(60010));
        }
    }

    void alertGroup()
    {
        bindNavigationGroup();
        if (!junctionBox()) {
            QVERIFY(m_controller->getAlertAddress().isNull());
            return;
        }
        QSignalSpy changed(m_controller.get(), &Udp61162450Controller::nmeaGroupChanged);
        MessageCapture quiet;
        m_controller->updateAlertGroup(2);
        QCOMPARE(m_controller->getAlertAddress(), QHostAddress("239.192.0.18"));
        QCOMPARE(m_controller->getAlertPort(), quint16(60018));
        QCOMPARE(m_controller->getAlertsUdpSocket()->localPort(), quint16(60018));

        m_controller->setAlertGroupToDefault();
        QCOMPARE(m_controller->getAlertAddress(), QHostAddress("239.192.0.4"));
        QCOMPARE(m_controller->getAlertPort(), quint16(60004));
        QCOMPARE(changed.count(), 2);
    }
};

ES_TEST(Udp61162450ControllerTest)
#include "udp61162450controllertest.moc"
