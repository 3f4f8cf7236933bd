/*
 * Runs this program's UDP stack against a second program on the same host. On this side,
 * socketInterface feeds the NMEA-over-UDP and binary transmission controllers that belong to
 * Udp61162450Controller. The peer is separate controller objects driven by plain QUdpSocket
 * objects joined to loopback multicast groups. init builds everything in a fixed order:
 * interfaces, controller, socket addresses, socketInterface, enabling, a first drain, the wiring
 * and then the peer. cleanup tears it down in reverse. The cases send settings groups each way
 * with their acknowledgements, send a binary image from the junction-box side, and show that a
 * settings group arriving over the ship interface is handed on by the socket layer but never
 * parsed.
 */
#include "hardware/ethernetinterfaces.h"
#include "net/binaryinputbuffer.h"
#include "net/binarytransmissioncontroller.h"
#include "net/nmeainputbuffer.h"
#include "net/nmeaoutputbuffer.h"
#include "net/nmeaoverudpcontroller.h"
#include "net/socketinterface.h"
#include "net/udpparserclass.h"
#include "net/udpsfiprovider.h"
#include "privatenetwork.h"
#include "settings/listofsfisonnetwork.h"
#include "system/systeminformation.h"
#include "system/udp61162450controller.h"
#include "testregistry.h"
#include "udptestsupport.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

#include <memory>

using namespace UdpTest;

namespace {

// The peer's NMEA socket joins the local group; its binary socket sends and receives on the binary
// group and port.
const QHostAddress kLocalGroup("239.192.0.9");
const QHostAddress kBinaryGroup("239.192.0.24");
constexpr quint16 kBinaryPort = 60024;
// The one sentence every settings group here carries, compared on arrival exactly, including CR
// LF.
const QString kSetupSentence = QStringLiteral("$PZRWAVG,Type_Setup,DisplaySetup,Group=3,*00\r\n");

// The build's role decides which SFIs each side uses and which side sends the binary image.
bool junctionBox()
{
    return SystemInformation::instance().isSoftwareJB();
}

// The SFIs of the other program of the unit.
class PeerSfis : public UdpSfiProvider
{
public:
    // The own and paired SFIs swap with the build's role, so whatever role this program has, the
    // peer takes the other one.
    PeerSfis()
        : m_own(junctionBox() ? "XX9998" : "KV9998")
        , m_paired(junctionBox() ? "KV9998" : "XX9998")
    {
    }
    QString internalLocalSfi() const override { return m_own; }
    QString internalPairedSfi() const override { return m_paired; }
    QString externalLocalSfi() const override { return m_own; }
    // The peer has no externally connected SFIs.
    QStringList externallyConnectedSfis() const override { return {}; }

private:
    QString m_own;
    QString m_paired;
};

// Binding the group address with ShareAddress and ReuseAddressHint lets this socket share a port
// with the program's own socket. Joining on "lo" with loopback enabled makes datagrams sent on
// this host arrive at sockets on it. The parent owns the socket.
QUdpSocket* groupSocket(QObject* parent, const QHostAddress& group, quint16 port)
{
    auto* socket = new QUdpSocket(parent);
    socket->bind(group, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
    socket->joinMulticastGroup(group, QNetworkInterface::interfaceFromName("lo"));
    socket->setMulticastInterface(QNetworkInterface::interfaceFromName("lo"));
    socket->setSocketOption(QAbstractSocket::MulticastLoopbackOption, 1);
    return socket;
}

// 3000 bytes of i*7 truncated to char: a fixed, non-constant pattern, so a lost or moved byte
// fails the comparison, and two calls give equal arrays.
QByteArray echogramColumn()
{
    QByteArray image(3000, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 7);
    return image;
}

} // namespace

// The two programs of a unit exchange a settings group (acknowledged) and a
// binary image over their sockets: this program's sockets, socket interface
// and transport controllers, wired as the system wires them, against the
// other program played by plain sockets and its own controllers.
class LocalExchangeTest : public QObject
{
    Q_OBJECT
private:
    // cleanup resets these explicitly in reverse order of creation instead of relying on member
    // order.
    std::unique_ptr<EthernetInterfaces> m_interfaces;
    std::unique_ptr<Udp61162450Controller> m_controller;
    std::unique_ptr<socketInterface> m_interface;
    std::unique_ptr<QObject> m_peer;
    PeerSfis m_peer_sfis;
    // Both controllers are children of m_peer and are deleted when it is reset.
    NmeaOverUdpController* m_peer_nmea = nullptr;
    BinaryTransmissionController* m_peer_binary = nullptr;

    NmeaOverUdpController* nmea() const { return m_controller->nmeaOverUdpController(); }
    BinaryTransmissionController* binary() const { return m_controller->binaryTransmissionController(); }

    // Received datagrams reach the controllers through queued connections, so they are processed
    // from the event loop after the socket read returns. This is why the cases wait with QTRY
    // rather than checking right after a send.
    void wireProgram()
    {
        connect(m_interface.get(), &socketInterface::recievedMessage, nmea(),
                &NmeaOverUdpController::processReceivedDatagram, Qt::QueuedConnection);
        connect(nmea(), &NmeaOverUdpController::sendDatagrams, m_interface.get(), &socketInterface::sendNmeaDatagrams);
        connect(m_interface.get(), &socketInterface::recievedBinaryMessage, binary(),
                &BinaryTransmissionController::processRecievedBinaryDatagram, Qt::QueuedConnection);
        connect(binary(), &BinaryTransmissionController::sendDatagrams, m_interface.get(),
                &socketInterface::sendBinaryDatagrams);
    }

    // The other program: its NMEA socket on the local group at the port this
    // program sends to, and the binary group.
    void buildPeer()
    {
        m_peer = std::make_unique<QObject>();
        // Parenting to m_peer puts the controllers and both sockets in one tree that cleanup
        // removes first.
        m_peer_nmea = new NmeaOverUdpController(56, 5, 10, &m_peer_sfis);
        m_peer_nmea->setParent(m_peer.get());
        m_peer_binary = new BinaryTransmissionController;
        m_peer_binary->setParent(m_peer.get());
        m_peer_binary->setSfiProvider(&m_peer_sfis);

        // The peer listens on the port this program sends to and writes to the port this program
        // receives on, so the two face each other through the local group.
        QUdpSocket* nmea_socket
            = groupSocket(m_peer.get(), kLocalGroup, m_controller->getNmeaOverUdpLocalPort_forSending());
        const quint16 program_port = m_controller->getNmeaOverUdpLocalPort_forReceiving();
        connect(m_peer_nmea, &NmeaOverUdpController::sendDatagrams, nmea_socket,
                [nmea_socket, program_port](const QList<QByteArray>& packets, bool) {
                    for (const QByteArray& packet : packets)
                        nmea_socket->writeDatagram(packet, kLocalGroup, program_port);
                });
        connect(nmea_socket, &QUdpSocket::readyRead, m_peer_nmea, [this, nmea_socket] {
            while (nmea_socket->hasPendingDatagrams()) {
                const QByteArray data = nmea_socket->receiveDatagram().data();
                // The peer classifies each datagram with the same parser check before handing it
                // to its controller.
                m_peer_nmea->processReceivedDatagram(data, UdpParserClass::isDatagramAnInternalKorvaneMessage(data),
                                                     true);
            }
        });

        // Sends and receives on the same group and port, so with loopback on, the peer's binary
        // socket also receives what it sends itself.
        QUdpSocket* binary_socket = groupSocket(m_peer.get(), kBinaryGroup, kBinaryPort);
        connect(m_peer_binary, &BinaryTransmissionController::sendDatagrams, binary_socket,
                [binary_socket](const QList<QByteArray>& packets, bool) {
                    for (const QByteArray& packet : packets)
                        binary_socket->writeDatagram(packet, kBinaryGroup, kBinaryPort);
                });
        connect(binary_socket, &QUdpSocket::readyRead, m_peer_binary, [this, binary_socket] {
            while (binary_socket->hasPendingDatagrams())
                m_peer_binary->processRecievedBinaryDatagram(binary_socket->receiveDatagram().data());
        });
    }

private slots:
    void init()
    {
        ES_REQUIRE_PRIVATE_NETWORK(EsTest::addShipInterface());
        captureDebug([this] {
            m_interfaces = std::make_unique<EthernetInterfaces>(nullptr, QString());
            m_controller = std::make_unique<Udp61162450Controller>(m_interfaces.get());
            // Data and alerts use one group and port, the same destination the ship socket in
            // forgedPartnerFromTheShip writes to.
            m_controller->setSocketInterfaces("239.192.0.4", 60004);
            m_controller->setAlertSocketInterfaces("239.192.0.4", 60004);
            m_interface = std::make_unique<socketInterface>(m_controller.get());
        });
        m_interface->init();
        m_interface->setEnableCommunication(true);
        // The first read after start-up drops what waited; nothing waits yet.
        m_interface->processPendingDatagrams(m_controller->getNmeaOverUdpLocalSocket());
        // Wiring and the peer come only after that first read, so no datagram from a case can be
        // swallowed by it.
        wireProgram();
        buildPeer();
    }

    // The peer goes first, then socketInterface, which was built on the controller, then the
    // controller, which was given the interfaces.
    void cleanup()
    {
        m_peer.reset();
        m_interface.reset();
        m_controller.reset();
        m_interfaces.reset();
    }

    // The peer packs a settings group addressed to this program. It waits in the peer's output
    // buffer (size 1) until this program acknowledges it, and the program parses it as internal
    // with the peer's SFI as source. The same then happens in the other direction.
    void settingsGroupBothWays()
    {
        const QString own = ListOfSfisOnNetwork::instance()->getInternalLocalSfi();
        const QString peer = m_peer_sfis.internalLocalSfi();
        QSignalSpy program_got(nmea()->nmeaInputBuffer(), &NmeaInputBuffer::parse);
        QSignalSpy peer_got(m_peer_nmea->nmeaInputBuffer(), &NmeaInputBuffer::parse);

        m_peer_nmea->packUdp({kSetupSentence}, Internal_Message, true, "pzrwsetup", {own});
        QCOMPARE(m_peer_nmea->nmeaOutputBuffer()->size(), 1);
        // QTRY runs the event loop for up to 3 s, so the queued deliveries can happen.
        QTRY_COMPARE_WITH_TIMEOUT(program_got.count(), 1, 3000);
        const NmeaGroupInfo received = program_got.first().first().value<NmeaGroupInfo>();
        QCOMPARE(received.getNmeaMessages(), QStringList{kSetupSentence});
        QCOMPARE(received.getSource_sfi(), peer);
        QVERIFY(received.isTypeInternal());
        // This program's acknowledgement reached the other one.
        QTRY_COMPARE_WITH_TIMEOUT(m_peer_nmea->nmeaOutputBuffer()->size(), 0, 3000);

        nmea()->packUdp({kSetupSentence}, Internal_Message, true, "pzrwsetup", {peer});
        QCOMPARE(nmea()->nmeaOutputBuffer()->size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(peer_got.count(), 1, 3000);
        QCOMPARE(peer_got.first().first().value<NmeaGroupInfo>().getSource_sfi(), own);
        QTRY_COMPARE_WITH_TIMEOUT(nmea()->nmeaOutputBuffer()->size(), 0, 3000);
    }

    // Echogram columns go from the junction box to the display.
    void binaryImage()
    {
        // The junction-box side always sends, whichever program this build is.
        BinaryTransmissionController* sender = junctionBox() ? binary() : m_peer_binary;
        BinaryTransmissionController* receiver = junctionBox() ? m_peer_binary : binary();
        QSignalSpy images(receiver->binaryInputBuffer(), &BinaryInputBuffer::useBinaryMessage);

        // Channels count from 1 in the image header, from 0 at delivery.
        sender->packBinaryMessageForSending(echogramColumn(), "DataType=Ech,", 1);

        QTRY_COMPARE_WITH_TIMEOUT(images.count(), 1, 3000);
        // The whole 3000-byte column arrives unchanged, with the header text and the channel as
        // the second and third signal arguments.
        QCOMPARE(images.first().at(0).toByteArray(), echogramColumn());
        QCOMPARE(images.first().at(1).toString(), QString("DataType=Ech,"));
        QCOMPARE(images.first().at(2).toInt(), 0);
    }

    // A settings group that claims to come from the display but arrives from
    // the ship's network reaches no setting; the same group over the internal
    // link does.
    void forgedPartnerFromTheShip()
    {
        // Display builds skip this case.
        if (!junctionBox())
            QSKIP("only the junction box hears the ship's network");
        const ListOfSfisOnNetwork* sfis = ListOfSfisOnNetwork::instance();
        QSignalSpy parsed(nmea()->nmeaInputBuffer(), &NmeaInputBuffer::parse);
        // No acknowledgement may be sent for the rejected group, so sendDatagrams is watched too.
        QSignalSpy answered(nmea(), &NmeaOverUdpController::sendDatagrams);
        QSignalSpy handed(m_interface.get(), &socketInterface::recievedMessage);

        QUdpSocket ship;
        // Sending through eth1 with loopback makes the program's socket receive the datagram as
        // arriving from the ship's network.
        ship.bind(QHostAddress(QHostAddress::AnyIPv4), 0);
        ship.setMulticastInterface(QNetworkInterface::interfaceFromName("eth1"));
        ship.setSocketOption(QAbstractSocket::MulticastLoopbackOption, 1);
        // The tag names the partner SFI as source and this program's external SFI as destination,
        // in the same form as a genuine settings group.
        const QString fields = "s:XX9998,d:" + sfis->getExternalLocalSfi() + ",n:1,t:pzrwsetup";
        ship.writeDatagram(datagram("g:1-1-7," + fields, kSetupSentence), QHostAddress("239.192.0.4"), 60004);
        // handed reaching 1 proves the socket layer received the datagram. The 100 ms wait lets
        // queued processing run before checking that nothing was parsed or answered.
        QTRY_COMPARE_WITH_TIMEOUT(handed.count(), 1, 3000);
        QTest::qWait(100);
        QCOMPARE(parsed.count(), 0);
        QCOMPARE(answered.count(), 0);

        QUdpSocket internal;
        internal.bind(QHostAddress(QHostAddress::AnyIPv4), 0);
        internal.setMulticastInterface(QNetworkInterface::interfaceFromName("lo"));
        internal.setSocketOption(QAbstractSocket::MulticastLoopbackOption, 1);
        // The same sentence from the same source, sent over loopback to the receiving port, is
        // parsed, so only the path it arrived by differs.
        internal.writeDatagram(datagram("g:1-1-8,s:XX9998,d:KV9998,n:2,t:pzrwsetup", kSetupSentence), kLocalGroup,
                               m_controller->getNmeaOverUdpLocalPort_forReceiving());
        QTRY_COMPARE_WITH_TIMEOUT(parsed.count(), 1, 3000);
    }
};

ES_TEST(LocalExchangeTest)
#include "localexchangetest.moc"
