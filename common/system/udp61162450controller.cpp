/*
 * Creates and rebinds the program's multicast UDP sockets: NMEA, the link between the two programs
 * of a combined unit, binary, binary logging, administration and alerts. Which of these exist
 * depends on role and product and is fixed in the constructor. setSocketInterfaces settles the
 * addresses and ports, then binds each present socket and sets its outgoing interface.
 * updateNmeaGroup and updateAlertGroup move to a numbered group and rebind. A socket's object name
 * decides its interface and binding, so renaming a socket changes its routing.
 */
#include "udp61162450controller.h"

#include "hardware/ethernetinterfaces.h"
#include "hardware/ethinterfacedata.h"
#include "hardware/multicastreception.h"
#include "net/binarytransmissioncontroller.h"
#include "net/nmeaoverudpcontroller.h"
#include "settings/listofsfisudpsfiprovider.h"
#include "system/systeminformation.h"

#include <QDebug>
#include <QUdpSocket>

namespace {
// A name containing this marker makes a socket local: it binds to its group address, uses the
// internal interface and has multicast loopback on.
const QString kLocalMarker = QStringLiteral("Local");
const QHostAddress kLocalGroup(QStringLiteral("239.192.0.9"));
constexpr quint16 kDisplayReceivingPort = 60009;
constexpr quint16 kJunctionBoxReceivingPort = 60010;
const QHostAddress kBinaryGroup(QStringLiteral("239.192.0.24"));
constexpr quint16 kBinaryPort = 60024;
const QHostAddress kBinaryLoggingGroup(QStringLiteral("239.192.0.23"));
constexpr quint16 kBinaryLoggingPort = 60023;
const QHostAddress kAdministrationGroup(QStringLiteral("239.192.0.56"));
constexpr quint16 kAdministrationPort = 60056;
constexpr int kGroupPortBase = 60000;
constexpr int kFirstNmeaGroupNumber = 5;
constexpr int kFirstLocalGroupNumber = 10;
// NMEA group index g uses port 60001 + g and last octet g + 1; alert index a uses port 60016 + a
// and last octet a + 16.
constexpr int kNmeaPortOffset = 60001;
constexpr int kAlertOctetOffset = 16;
constexpr int kAlertPortOffset = 60016;

bool isLocalName(const QString& name)
{
    return name.contains(kLocalMarker);
}

bool displayOfCombinedUnit()
{
    const SystemInformation& system = SystemInformation::instance();
    return system.isCombinedUnit() && system.isSoftwareCU();
}

bool productWithBinaryImages()
{
    const SystemInformation& system = SystemInformation::instance();
    return system.isTka100() || system.isTka200() || system.isTka300();
}
} // namespace

// m_sfis.get() is valid here only if m_sfis is declared before m_nmea_over_udp, because members
// are initialized in declaration order. The first argument is 60056 − 60000 = 56.
Udp61162450Controller::Udp61162450Controller(EthernetInterfaces* interfaces, QObject* parent)
    : QObject(parent)
    , m_interfaces(interfaces)
    , m_administration_address(kAdministrationGroup)
    , m_administration_port(kAdministrationPort)
    , m_sfis(std::make_unique<ListOfSfisUdpSfiProvider>())
    , m_nmea_over_udp(std::make_unique<NmeaOverUdpController>(kAdministrationPort - kGroupPortBase,
                                                              kFirstNmeaGroupNumber, kFirstLocalGroupNumber,
                                                              m_sfis.get()))
    , m_binary(std::make_unique<BinaryTransmissionController>())
{
    const SystemInformation& system = SystemInformation::instance();
    m_binary->setSfiProvider(m_sfis.get());

    m_nmea_socket = createSocket(QStringLiteral("nmeaSocket"));
    // Only the junction-box program of a Linux combined unit has a separate local socket; every
    // other case uses one object, so m_local_socket may alias m_nmea_socket.
    if (system.isCombinedUnit() && system.isLinux() && system.isSoftwareJB()) {
        m_local_socket = createSocket(QStringLiteral("nmeaLocalSocket"));
    } else {
        // The rename makes the shared socket local, so it binds to its group and uses the internal
        // interface.
        if (system.isCombinedUnit() && system.isLinux() && system.isSoftwareCU())
            m_nmea_socket->setObjectName(QStringLiteral("nmeaLocalSocket"));
        m_local_socket = m_nmea_socket;
    }
    // This name also contains the local marker, so the binary socket binds to its group on the
    // internal interface.
    m_binary_socket = createSocket(QStringLiteral("binaryLocalSocket"));
    if (!(system.isSoftwareCU() && system.isLinux()))
        m_binary_logging_socket = createSocket(QStringLiteral("binarySocketForWindowsLogging"));
    if (!displayOfCombinedUnit())
        m_administration_socket = createSocket(QStringLiteral("networkAdministrationSocket"));
    if (system.isSoftwareJB())
        m_alert_socket = createSocket(QStringLiteral("alertOverUdpSocket"));
}

Udp61162450Controller::~Udp61162450Controller() = default;

QUdpSocket* Udp61162450Controller::createSocket(const QString& name)
{
    // Each socket is parented to this controller, so Qt deletes it once, also when two members
    // point to it.
    auto* socket = new QUdpSocket(this);
    socket->setObjectName(name);
    return socket;
}

// By default the local link mirrors the given NMEA group and port. On a Linux combined unit it
// moves to the fixed local group instead: the display sends to 60010 and receives on 60009, and
// the junction box does the reverse. The display's NMEA address and port also become the local
// ones, because its NMEA socket is the local socket.
void Udp61162450Controller::setSocketInterfaces(QString address, quint16 port)
{
    m_nmea_address = QHostAddress(address);
    m_nmea_port = port;
    m_local_address = m_nmea_address;
    m_local_sending_port = port;
    m_local_receiving_port = port;
    const SystemInformation& system = SystemInformation::instance();
    if (system.isLinux() && system.isCombinedUnit()) {
        m_local_address = kLocalGroup;
        if (system.isSoftwareCU()) {
            m_local_sending_port = kJunctionBoxReceivingPort;
            m_local_receiving_port = kDisplayReceivingPort;
            m_nmea_address = m_local_address;
            m_nmea_port = m_local_sending_port;
        } else {
            m_local_sending_port = kDisplayReceivingPort;
            m_local_receiving_port = kJunctionBoxReceivingPort;
        }
    }
    m_binary_address = kBinaryGroup;
    m_binary_port = kBinaryPort;
    m_binary_logging_address = kBinaryLoggingGroup;
    m_binary_logging_port = kBinaryLoggingPort;
    initSocketInterfaces();
}

void Udp61162450Controller::initSocketInterfaces()
{
    if (productWithBinaryImages())
        bindSocketAndJoinMulticastGroup(m_binary_socket, m_binary_address, m_binary_port);
    if (!displayOfCombinedUnit()) {
        bindSocketAndJoinMulticastGroup(m_nmea_socket, m_nmea_address, m_nmea_port);
        bindSocketAndJoinMulticastGroup(m_administration_socket, m_administration_address, m_administration_port);
    }
    if (SystemInformation::instance().isCombinedUnit())
        bindSocketAndJoinMulticastGroup(m_local_socket, m_local_address, m_local_receiving_port);
    if (m_binary_logging_socket)
        bindSocketAndJoinMulticastGroup(m_binary_logging_socket, m_binary_logging_address, m_binary_logging_port);
    setMulticastInterfaces();
}

// Only the junction-box program has an alert socket; elsewhere this call changes nothing.
void Udp61162450Controller::setAlertSocketInterfaces(QString address, quint16 port)
{
    if (!SystemInformation::instance().isSoftwareJB() || !m_alert_socket)
        return;
    m_alert_address = QHostAddress(address);
    m_alert_port = port;
    bindAlertSocket();
}

void Udp61162450Controller::bindAlertSocket()
{
    if (!m_alert_socket || m_alert_address.isNull())
        return;
    // Both address and port must match; the same address on another port counts as a separate
    // group.
    const bool on_nmea_group = m_alert_address == m_nmea_address && m_alert_port == m_nmea_port;
    // Otherwise the address's last octet is passed on, for example 18 for an address ending in
    // .18; an octet that cannot be parsed gives 0.
    m_nmea_over_udp->setAlertGroup(on_nmea_group ? NmeaOverUdpController::kAlertsOnNmeaGroup
                                                 : m_alert_address.toString().section(QLatin1Char('.'), 3, 3).toInt());
    if (on_nmea_group) {
        // The NMEA socket reads this group already: a second member would
        // only fill its queue. The alert socket then only sends.
        if (m_alert_socket->state() == QAbstractSocket::BoundState)
            m_alert_socket->close();
        // Port 0 lets the system pick a free port, and the socket joins no group.
        m_alert_socket->bind(QHostAddress(QHostAddress::AnyIPv4), 0);
        if (SystemInformation::instance().isLinux())
            m_alert_socket->setSocketOption(QAbstractSocket::MulticastLoopbackOption, 0);
    } else {
        bindSocketAndJoinMulticastGroup(m_alert_socket, m_alert_address, m_alert_port);
    }
    setMulticastInterface(m_alert_socket);
}

// Any earlier binding is closed first, so the method can run again on a group change. It returns
// whether the join succeeded; a failed bind returns false without a log line, but the loopback
// option is still set.
bool Udp61162450Controller::bindSocketAndJoinMulticastGroup(QUdpSocket* socket, QHostAddress group, quint16 port)
{
    if (!socket)
        return false;
    if (socket->state() == QAbstractSocket::BoundState)
        socket->close();
    const QString name = socket->objectName();
    // The sockets between the two programs take only their group's datagrams:
    // bound to the group itself, nothing sent to the unit's own addresses
    // from the ship's network reaches them.
    const QHostAddress bind_address = isLocalName(name) ? group : QHostAddress(QHostAddress::AnyIPv4);
    bool joined = false;
    if (socket->bind(bind_address, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        // Each datagram once: only from the group and interface joined here.
        if (!MulticastReception::onlyJoinedGroups(socket))
            qWarning().noquote() << "Socket: " + name + " takes every group joined on this machine at its port";
        EthInterfaceData* data = interfaceFor(name);
        // An invalid interface, when there is no interface data or no matching device, leaves the
        // choice to the system.
        joined = socket->joinMulticastGroup(group, multicastInterfaceFor(name));
        qDebug().noquote() << "Socket: " + name + " Address: " + group.toString() + " Port: " + QString::number(port)
                                  + " Interface: " + (data ? data->name() : QString()) + " ---- "
                                  + (joined ? QStringLiteral("JOIN MULTICAST OK!")
                                            : QStringLiteral("Error! ") + socket->errorString());
    }
    // With loopback on, datagrams sent by one program reach the other program on the same host;
    // with it off, a socket does not receive its own host's sends.
    if (SystemInformation::instance().isLinux())
        socket->setSocketOption(QAbstractSocket::MulticastLoopbackOption, isLocalName(name) ? 1 : 0);
    return joined;
}

EthInterfaceData* Udp61162450Controller::interfaceFor(const QString& socket_name) const
{
    if (!m_interfaces)
        return nullptr;
    return isLocalName(socket_name) ? m_interfaces->getInternalCommEthInterface()
                                    : m_interfaces->getExternalCommEthInterface();
}

QNetworkInterface Udp61162450Controller::multicastInterfaceFor(const QString& socket_name) const
{
    EthInterfaceData* data = interfaceFor(socket_name);
    if (!data)
        return QNetworkInterface();
    // A missing or invalid device object falls back to a lookup by name, with the label after the
    // colon dropped: "eth0:1" gives "eth0".
    const QNetworkInterface* found = data->network_interface();
    if (found && found->isValid())
        return *found;
    // An address label such as "lo:1" is no interface of its own to the
    // system: its multicast goes through the device it labels.
    return QNetworkInterface::interfaceFromName(data->name().section(QLatin1Char(':'), 0, 0));
}

void Udp61162450Controller::setMulticastInterface(QUdpSocket* socket)
{
    if (socket)
        socket->setMulticastInterface(multicastInterfaceFor(socket->objectName()));
}

void Udp61162450Controller::setMulticastInterfaces()
{
    if (productWithBinaryImages())
        setMulticastInterface(m_binary_socket);
    if (SystemInformation::instance().isCombinedUnit())
        setMulticastInterface(m_local_socket);
    if (!displayOfCombinedUnit()) {
        setMulticastInterface(m_nmea_socket);
        setMulticastInterface(m_administration_socket);
    }
    setMulticastInterface(m_binary_logging_socket);
    setMulticastInterface(m_alert_socket);
}

// An address that does not split into four parts, such as a null one before the first setup, falls
// back to the 239.192.0 prefix.
QString Udp61162450Controller::withLastOctet(const QHostAddress& address, int octet)
{
    QStringList parts = address.toString().split(QLatin1Char('.'));
    if (parts.size() != 4)
        parts = QStringList{QStringLiteral("239"), QStringLiteral("192"), QStringLiteral("0"), QString()};
    parts[3] = QString::number(octet);
    return parts.join(QLatin1Char('.'));
}

void Udp61162450Controller::updateNmeaGroup(int group)
{
    // The first call always applies, even for the default group; later calls with the same group
    // do nothing.
    if (!m_first_group_update && group == m_current_group)
        return;
    m_first_group_update = false;
    m_current_group = group;
    // Index 4 gives last octet 5 and port 60005. For a Linux combined unit's display,
    // setSocketInterfaces then replaces both with the local group and port.
    setSocketInterfaces(withLastOctet(m_nmea_address, group + 1), static_cast<quint16>(kNmeaPortOffset + group));
    const int local_group = m_local_address.toString().section(QLatin1Char('.'), 3, 3).toInt();
    m_nmea_over_udp->setCurrentNmeaGroup(group + 1, local_group);
    // The alert group may have been the NMEA group left behind, or become it.
    bindAlertSocket();
    emit nmeaGroupChanged();
}

void Udp61162450Controller::updateAlertGroup(int alert_group)
{
    // Index 2 gives last octet 18 and port 60018. Without the alert socket nothing is rebound, but
    // the signal is still emitted.
    setAlertSocketInterfaces(withLastOctet(m_alert_address, alert_group + kAlertOctetOffset),
                             static_cast<quint16>(kAlertPortOffset + alert_group));
    emit nmeaGroupChanged();
}

void Udp61162450Controller::setAlertGroupToDefault()
{
    // Moves the alerts onto the NMEA group only when they are elsewhere; bindAlertSocket then
    // finds the two equal and leaves the socket send-only.
    if (m_alert_address != m_nmea_address || m_alert_port != m_nmea_port)
        setAlertSocketInterfaces(m_nmea_address.toString(), m_nmea_port);
    emit nmeaGroupChanged();
}
