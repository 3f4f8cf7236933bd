/*
 * Declares the controller for the program's IEC 61162-450 UDP sockets. It holds six socket
 * pointers and the multicast group address and port recorded for each. For the local NMEA socket
 * it keeps a separate port for sending and one for receiving. The getters only return what is
 * stored. The local NMEA address and ports have plain setters, while the other pairs change only
 * through the methods and slots declared here. The NMEA-over-UDP and binary transmission helpers
 * are owned through unique pointers and reached through accessors that return raw pointers.
 */
#pragma once

#include <QHostAddress>
#include <QNetworkInterface>
#include <QObject>
#include <QString>

#include <memory>

class BinaryTransmissionController;
class EthInterfaceData;
class EthernetInterfaces;
class NmeaOverUdpController;
class QUdpSocket;
class UdpSfiProvider;

// Owns a program's IEC 61162-450 sockets: which exist, which multicast group
// and port each one is bound to and on which interface it joins. The socket
// interface does all reading and writing; this class only (re)binds and tells
// it when the groups changed.
class Udp61162450Controller : public QObject
{
    Q_OBJECT
public:
    // The interfaces are not owned; null leaves every join to the system's choice.
    explicit Udp61162450Controller(EthernetInterfaces* interfaces, QObject* parent = nullptr);
    // The destructor is declared here and defined out of line because the unique_ptr members point
    // to types that are only forward-declared in this header. Destroying them needs the complete
    // types, so a destructor generated inline here would not compile.
    ~Udp61162450Controller() override;

    void setSocketInterfaces(QString address, quint16 port);
    void setAlertSocketInterfaces(QString address, quint16 port);
    bool bindSocketAndJoinMulticastGroup(QUdpSocket* socket, QHostAddress group, quint16 port);

    // Both accessors return borrowed pointers: the controller keeps ownership through its
    // unique_ptrs, so callers must not delete them or keep them past the controller's life.
    NmeaOverUdpController* nmeaOverUdpController() const { return m_nmea_over_udp.get(); }
    BinaryTransmissionController* binaryTransmissionController() const { return m_binary.get(); }

    QUdpSocket* getNmeaOverUdpSocket() const { return m_nmea_socket; }
    QUdpSocket* getNmeaOverUdpLocalSocket() const { return m_local_socket; }
    QUdpSocket* getBinaryOverUdpSocket() const { return m_binary_socket; }
    QUdpSocket* getBinaryOverUdpSocketForWindowsLogging() const { return m_binary_logging_socket; }
    QUdpSocket* getNetworkAdministrationUdpSocket() const { return m_administration_socket; }
    QUdpSocket* getAlertsUdpSocket() const { return m_alert_socket; }

    QHostAddress getNmeaOverUdpGroupAddress() const { return m_nmea_address; }
    quint16 getNmeaOverUdpPort() const { return m_nmea_port; }
    QHostAddress getNmeaOverUdpLocalGroupAddress() const { return m_local_address; }
    quint16 getNmeaOverUdpLocalPort_forSending() const { return m_local_sending_port; }
    quint16 getNmeaOverUdpLocalPort_forReceiving() const { return m_local_receiving_port; }
    QHostAddress getBinaryOverUdpGroupAddress() const { return m_binary_address; }
    quint16 getBinaryOverUdpPort() const { return m_binary_port; }
    QHostAddress getBinaryOverUdpGroupAddressForWindowsLogging() const { return m_binary_logging_address; }
    quint16 getBinaryOverUdpPortForWindowsLogging() const { return m_binary_logging_port; }
    QHostAddress getNetworkAdministrationAddress() const { return m_administration_address; }
    quint16 getNetworkAdministrationPort() const { return m_administration_port; }
    QHostAddress getAlertAddress() const { return m_alert_address; }
    quint16 getAlertPort() const { return m_alert_port; }

    // These three setters only store the value; nothing here rebinds the local socket, so a new
    // address or port applies only where the stored value is read later.
    void setNmeaOverUdpLocalGroupAddress(const QHostAddress& address) { m_local_address = address; }
    void setNmeaOverUdpLocalPort_forSending(quint16 port) { m_local_sending_port = port; }
    void setNmeaOverUdpLocalPort_forReceiving(quint16 port) { m_local_receiving_port = port; }

    // The system interface a socket of that name joins and sends on.
    QNetworkInterface multicastInterfaceFor(const QString& socket_name) const;

public Q_SLOTS:
    void updateNmeaGroup(int group);
    void updateAlertGroup(int alert_group);
    void setAlertGroupToDefault();
    void setMulticastInterfaces();

Q_SIGNALS:
    void nmeaGroupChanged();

private:
    // Joined to its own group, or only sending while that is the NMEA group.
    void bindAlertSocket();
    QUdpSocket* createSocket(const QString& name);
    void initSocketInterfaces();
    EthInterfaceData* interfaceFor(const QString& socket_name) const;
    void setMulticastInterface(QUdpSocket* socket);
    static QString withLastOctet(const QHostAddress& address, int octet);

    EthernetInterfaces* m_interfaces;
    // The socket pointers start null in-class, so a getter returns null for any socket that has
    // not been created.
    QUdpSocket* m_local_socket = nullptr;
    QUdpSocket* m_nmea_socket = nullptr;
    QUdpSocket* m_binary_socket = nullptr;
    QUdpSocket* m_binary_logging_socket = nullptr;
    QUdpSocket* m_administration_socket = nullptr;
    QUdpSocket* m_alert_socket = nullptr;
    QHostAddress m_binary_address;
    quint16 m_binary_port = 0;
    QHostAddress m_binary_logging_address;
    quint16 m_binary_logging_port = 0;
    QHostAddress m_nmea_address;
    quint16 m_nmea_port = 0;
    QHostAddress m_alert_address;
    quint16 m_alert_port = 0;
    QHostAddress m_local_address;
    quint16 m_local_sending_port = 0;
    quint16 m_local_receiving_port = 0;
    QHostAddress m_administration_address;
    quint16 m_administration_port = 0;
    std::unique_ptr<UdpSfiProvider> m_sfis;
    std::unique_ptr<NmeaOverUdpController> m_nmea_over_udp;
    std::unique_ptr<BinaryTransmissionController> m_binary;
    // Group bookkeeping for the slots: no current group is recorded at first, and the first update
    // is flagged so it can be told apart from later ones.
    int m_current_group = -1;
    bool m_first_group_update = true;
};
