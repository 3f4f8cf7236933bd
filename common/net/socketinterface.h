#pragma once

#include "nmeaoverudperrorlogger.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class CommunicationForwardingController;
class InputErrorLogger;
class QUdpSocket;
class Udp61162450Controller;

// The one reader and writer of a program's IEC 61162-450 sockets: reads every
// datagram, refuses malformed ones with their error counted, drops those not
// meant for this unit, and hands the rest on (NMEA datagrams by
// recievedMessage, binary image datagrams by recievedBinaryMessage). Sends
// what the transport controllers produce, and reads sockets whose arrival
// notification was missed.
class socketInterface : public QObject
{
    Q_OBJECT
public:
    static constexpr int MAX_UDP_SIZE = 1460;
    static constexpr int kJammedCheckIntervalMs = 550;
    // Datagrams read from one socket per turn of the event loop; the rest
    // wait for the next turn, so that a flood never starves the timers.
    static constexpr int kMaximumDatagramsPerRead = 64;
    // Datagrams sent before init() has given the groups: kept, in order,
    // and sent by init(); beyond this many the newest are dropped.
    static constexpr int kMaximumHeldDatagrams = 2048;

    explicit socketInterface(Udp61162450Controller* controller);
    ~socketInterface() override;

    static QStringList getAcceptedStandardMessageTypes();
    static QStringList getAcceptedProprietaryMessageTypes();
    static QStringList getAcceptedStandardMessagesWithTalker();
    // The sources accepted whatever their sentences (the SFI list's setting).
    QStringList getOkay_sfis() const;

    void setEnableCommunication(bool enabled);
    bool getEnableCommunication() const { return m_enabled; }
    void setComsForwardingController(CommunicationForwardingController* forwarding);
    // Where refused datagrams are recorded; none: counted only.
    void setInputErrorLogger(InputErrorLogger* error_log) { m_error_log = error_log; }
    // The last NMEA-over-UDP error identifier raised here; 0 before any.
    int lastError() const { return m_last_error; }

    // The checks and the filter of one received NMEA datagram, then
    // recievedMessage when it is kept. True when it was handed on.
    bool handleNmeaDatagram(const QByteArray& datagram, bool from_internal_interface);
    // The size and source check of one binary datagram, then recievedBinaryMessage.
    bool handleBinaryDatagram(const QByteArray& datagram);

    // False when the line fails a TAG check; the error is counted and recorded.
    bool checkLineForTagErrors(const QString& line);
    // True: the datagram is not for this unit. From a source that is neither
    // connected nor trusted, only the sentences of the types taken stay in it.
    bool discardDatagram(QByteArray& datagram, bool internal, bool from_internal_interface);
    // True: the (first) sentence of the text is of a type this unit does not take.
    bool filterUdpByMessageType(const QString& text);

public Q_SLOTS:
    void init();
    void processPendingDatagrams(QUdpSocket* udp_socket = nullptr);
    void processPendingBinaryDatagrams(QUdpSocket* udp_binary_socket = nullptr);
    void updateNmeaGroup();
    void checkForJammedSockets();

    void sendNmeaDatagrams(QList<QByteArray> sending_packets, bool to_internal_interface);
    void sendNetworkAdministrationDatagrams(QList<QByteArray> sending_packets);
    void slotSendAlertDatagrams(QList<QByteArray> sending_packets);
    void sendBinaryDatagrams(QList<QByteArray> sending_packets, bool send_over_internal_interface);

Q_SIGNALS:
    void recievedMessage(QByteArray datagram, bool message_is_from_internal_communication,
                         bool from_internal_interface);
    void recievedBinaryMessage(QByteArray datagram);

private:
    // The sockets in the order the jammed-socket check examines them.
    enum SocketKind { NmeaSocket, AdministrationSocket, LocalSocket, BinarySocket, SecondBinarySocket, AlertSocket,
                      SocketKinds };

    struct SocketEntry
    {
        QUdpSocket* socket = nullptr;
        bool binary = false;
        const char* jammed_marker = nullptr;
        bool pending_seen = false;
        QMetaObject::Connection notification;
    };

    void takeAddresses();
    void connectNotification(SocketKind kind);
    void disconnectNotification(SocketKind kind);
    void followAlertGroup();
    SocketEntry* entryOf(QUdpSocket* socket);
    bool isSeparateLocalSocket(QUdpSocket* socket) const;
    void readNmeaSocket(SocketEntry& entry);
    void readBinarySocket(SocketEntry& entry);
    void raise(NmeaOverUdpErrorType id, const QString& recorded_text);
    bool passesDatagramChecks(const QByteArray& datagram);
    // Takes the lines whose sentence is of a refused type out of the
    // datagram; false when none is left.
    bool keepSentencesOfTakenTypes(QByteArray& datagram);
    void showDroppedDatagram(const QByteArray& datagram, bool internal);
    void send(QUdpSocket* socket, const QList<QByteArray>& packets, const QHostAddress& address, quint16 port);
    // True when the packets were kept for init() (or dropped past the bound).
    bool holdUntilAddressed(const QList<QByteArray>& packets, std::function<void()> send_later);
    void sendHeld();
    // Drops what waited in the NMEA sockets before communication was enabled.
    void flushWaitingDatagrams();

    Udp61162450Controller* m_controller;
    SocketEntry m_sockets[SocketKinds];
    QHostAddress m_nmea_address;
    quint16 m_nmea_port = 0;
    QHostAddress m_local_address;
    quint16 m_local_sending_port = 0;
    QHostAddress m_administration_address;
    quint16 m_administration_port = 0;
    QHostAddress m_alert_address;
    quint16 m_alert_port = 0;
    QHostAddress m_binary_address;
    quint16 m_binary_port = 0;
    QHostAddress m_second_binary_address;
    quint16 m_second_binary_port = 0;
    bool m_enabled = false;
    bool m_flush_first_read = false;
    bool m_addressed = false;
    QList<std::function<void()>> m_held_sends;
    int m_held_datagrams = 0;
    int m_last_error = 0;
    bool m_alert_socket_detached = false;
    CommunicationForwardingController* m_forwarding = nullptr;
    InputErrorLogger* m_error_log = nullptr;
    QTimer* m_jammed_timer;
};
