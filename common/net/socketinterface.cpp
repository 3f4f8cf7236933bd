/*
 * Moves IEC 61162-450 traffic between the controller's UDP sockets and the rest of the program.
 * Received NMEA datagrams are read in bounded batches, either on readyRead or from a timer that
 * catches stalled sockets. They are checked for header and TAG-block errors, filtered by
 * destination, source and sentence type, and then emitted; binary datagrams pass only from the
 * paired SFI. Outgoing NMEA, administration and alert batches are queued until init() has taken
 * the group addresses, and are then written to the group and port of their kind.
 */
#include "socketinterface.h"

#include "binaryimageheader.h"
#include "errorlogger.h"
#include "logging/inputerrorlogger.h"
#include "settings/listofsfisonnetwork.h"
#include "system/communicationforwardingcontroller.h"
#include "system/systeminformation.h"
#include "system/udp61162450controller.h"
#include "throttledlog.h"
#include "udpparserclass.h"

#include <QDebug>
#include <QNetworkDatagram>
#include <QUdpSocket>

namespace {
// A datagram must start with this token, followed by a NUL at byte 5, before its first TAG block.
const QByteArray kHeaderToken("UdPbC");
constexpr int kHeaderLength = 6;
// The longest TAG block content accepted between its two backslashes; backslashes at 0 and 82
// leave 81 characters and count as a framing error.
constexpr int kMaximumTagLength = 80;
// Datagrams dropped unread at the first read after init(): at most what a
// socket's receive buffer can hold, so that a flood cannot hold the loop.
constexpr int kMaximumFlushedDatagrams = 4096;
const QString kLineEnd = QStringLiteral("\r\n");
const QString kBanner(75, QLatin1Char('X'));

// The datagram as text up to its first NUL byte.
QString textUpToNul(const QByteArray& datagram)
{
    return QString::fromLatin1(datagram.left(datagram.indexOf('\0')));
}
} // namespace

// Each socket slot is filled from the controller; a null slot is skipped by reading, the jam check
// and sending.
socketInterface::socketInterface(Udp61162450Controller* controller)
    : QObject(nullptr)
    , m_controller(controller)
    , m_jammed_timer(new QTimer(this))
{
    m_sockets[NmeaSocket].socket = controller->getNmeaOverUdpSocket();
    m_sockets[NmeaSocket].jammed_marker = "######## N";
    m_sockets[AdministrationSocket].socket = controller->getNetworkAdministrationUdpSocket();
    m_sockets[AdministrationSocket].jammed_marker = "######## N";
    m_sockets[LocalSocket].socket = controller->getNmeaOverUdpLocalSocket();
    m_sockets[LocalSocket].jammed_marker = "######## L";
    m_sockets[BinarySocket].socket = controller->getBinaryOverUdpSocket();
    m_sockets[BinarySocket].binary = true;
    m_sockets[BinarySocket].jammed_marker = "######## B";
    m_sockets[SecondBinarySocket].socket = controller->getBinaryOverUdpSocketForWindowsLogging();
    m_sockets[SecondBinarySocket].binary = true;
    m_sockets[SecondBinarySocket].jammed_marker = "######## BW";
    m_sockets[AlertSocket].socket = controller->getAlertsUdpSocket();

    // A group change fetches the NMEA, local and alert addresses again, so later sends follow the
    // new group without another init().
    connect(controller, &Udp61162450Controller::nmeaGroupChanged, this, &socketInterface::updateNmeaGroup);
    connect(m_jammed_timer, &QTimer::timeout, this, &socketInterface::checkForJammedSockets);
    // The jam check runs from construction on, but it does nothing until communication is enabled.
    m_jammed_timer->start(kJammedCheckIntervalMs);

    qDebug().noquote() << kBanner;
    qDebug().noquote() << "Local SFI:" << ListOfSfisOnNetwork::instance()->getInternalLocalSfi();
    qDebug().noquote() << kBanner;
}

socketInterface::~socketInterface() = default;

// Sentence types, taken after the two-character talker, that the sentence filter lets through from
// sources that are not otherwise accepted.
QStringList socketInterface::getAcceptedStandardMessageTypes()
{
    static const QStringList types{"GGA", "GLL", "VTG", "HDT", "THS", "VBW", "ACK", "ACN", "ZDA",
                                   "DDC", "XDR", "RMC", "ROT", "HBT", "SRP", "EPV", "NAK"};
    return types;
}

// Proprietary types, matched after the P and the three characters that follow it in the address.
QStringList socketInterface::getAcceptedProprietaryMessageTypes()
{
    static const QStringList types{"SFICHK", "SFITKN", "SFIACK", "SFICHANGE", "DEVSTART", "PAIR", "SLP",
                                   "GCF",    "SCF",    "CFGR",   "VMPCGTER",  "MACA",     "ICM",  "RSTT",
                                   "RSTO",   "STL",    "VBWX",   "PARA",      "SYC"};
    return types;
}

// Whole addresses, talker included, that are accepted even when their type alone is not.
QStringList socketInterface::getAcceptedStandardMessagesWithTalker()
{
    static const QStringList addresses{"IIDPT"};
    return addresses;
}

QStringList socketInterface::getOkay_sfis() const
{
    return ListOfSfisOnNetwork::instance()->getAlwaysAcceptedSfis();
}

void socketInterface::setEnableCommunication(bool enabled)
{
    // Only the change from disabled to enabled flushes, and only when init() ran while disabled; a
    // later enable reads normally.
    const bool starting = enabled && !m_enabled;
    m_enabled = enabled;
    if (starting && m_flush_first_read)
        flushWaitingDatagrams();
}

void socketInterface::flushWaitingDatagrams()
{
    // What waited before the program was ready is stale; everything that
    // arrives from now on is read, however late the first one comes.
    m_flush_first_read = false;
    // Binary sockets are left alone; each NMEA-side socket drops at most kMaximumFlushedDatagrams,
    // and whatever is left is read normally afterwards.
    for (SocketKind kind : {NmeaSocket, AdministrationSocket, LocalSocket, AlertSocket}) {
        QUdpSocket* socket = m_sockets[kind].socket;
        // Receiving with a maximum size of zero takes each datagram off the queue without copying
        // its payload.
        for (int dropped = 0; socket && socket->hasPendingDatagrams() && dropped < kMaximumFlushedDatagrams;
             ++dropped)
            socket->receiveDatagram(0);
    }
}

void socketInterface::setComsForwardingController(CommunicationForwardingController* forwarding)
{
    m_forwarding = forwarding;
}

// ---- set-up and group changes

void socketInterface::init()
{
    // Only a start flushes: sockets set up again while running keep what they got.
    m_flush_first_read = !m_enabled;
    // Group addresses are known only from here on; sends made before this point are queued by
    // holdUntilAddressed.
    takeAddresses();
    m_binary_address = m_controller->getBinaryOverUdpGroupAddress();
    m_binary_port = m_controller->getBinaryOverUdpPort();
    m_second_binary_address = m_controller->getBinaryOverUdpGroupAddressForWindowsLogging();
    m_second_binary_port = m_controller->getBinaryOverUdpPortForWindowsLogging();
    m_administration_address = m_controller->getNetworkAdministrationAddress();
    m_administration_port = m_controller->getNetworkAdministrationPort();

    connectNotification(NmeaSocket);
    connectNotification(AdministrationSocket);
    // A local socket that is the NMEA socket is already served by the NMEA connection, so it is
    // not connected a second time.
    if (isSeparateLocalSocket(m_sockets[LocalSocket].socket))
        connectNotification(LocalSocket);
    connectNotification(BinarySocket);
    connectNotification(SecondBinarySocket);
    // A detached alert socket stays unconnected here; followAlertGroup then decides against the
    // fresh addresses whether to attach it.
    if (!m_alert_socket_detached)
        connectNotification(AlertSocket);
    followAlertGroup();
    // Marked as addressed before the replay, so each queued send goes straight to its socket
    // instead of being queued again.
    m_addressed = true;
    sendHeld();
}

void socketInterface::takeAddresses()
{
    m_nmea_address = m_controller->getNmeaOverUdpGroupAddress();
    m_nmea_port = m_controller->getNmeaOverUdpPort();
    m_local_address = m_controller->getNmeaOverUdpLocalGroupAddress();
    m_local_sending_port = m_controller->getNmeaOverUdpLocalPort_forSending();
    m_alert_address = m_controller->getAlertAddress();
    m_alert_port = m_controller->getAlertPort();
}

void socketInterface::connectNotification(SocketKind kind)
{
    SocketEntry& entry = m_sockets[kind];
    // Returns early for a missing socket or an existing connection, so repeated calls never double
    // the readyRead connection.
    if (!entry.socket || entry.notification)
        return;
    QUdpSocket* socket = entry.socket;
    // The lambda carries the socket itself, so the reader does not depend on sender().
    if (entry.binary)
        entry.notification
            = connect(socket, &QUdpSocket::readyRead, this, [this, socket] { processPendingBinaryDatagrams(socket); });
    else
        entry.notification
            = connect(socket, &QUdpSocket::readyRead, this, [this, socket] { processPendingDatagrams(socket); });
}

void socketInterface::disconnectNotification(SocketKind kind)
{
    SocketEntry& entry = m_sockets[kind];
    if (entry.notification)
        disconnect(entry.notification);
    // The stored handle is cleared so that connectNotification can attach again later.
    entry.notification = QMetaObject::Connection();
}

void socketInterface::updateNmeaGroup()
{
    takeAddresses();
    followAlertGroup();
}

void socketInterface::followAlertGroup()
{
    if (!m_sockets[AlertSocket].socket)
        return;
    // On the NMEA group the NMEA socket already receives the alert traffic.
    if (m_nmea_address == m_alert_address) {
        disconnectNotification(AlertSocket);
        m_alert_socket_detached = true;
    } else if (m_alert_socket_detached) {
        m_alert_socket_detached = false;
        connectNotification(AlertSocket);
    }
}

bool socketInterface::isSeparateLocalSocket(QUdpSocket* socket) const
{
    // True only for a non-null local socket that is distinct from the NMEA socket.
    return socket && socket == m_sockets[LocalSocket].socket && socket != m_sockets[NmeaSocket].socket;
}

socketInterface::SocketEntry* socketInterface::entryOf(QUdpSocket* socket)
{
    // A null socket matches nothing. A socket shared by two slots resolves to the earlier one, so
    // a local socket equal to the NMEA socket reads as the NMEA entry.
    for (SocketEntry& entry : m_sockets) {
        if (socket && entry.socket == socket)
            return &entry;
    }
    return nullptr;
}

// ---- reading

void socketInterface::processPendingDatagrams(QUdpSocket* udp_socket)
{
    // With a null argument, the socket is taken from sender(), which is set only when the call
    // comes through a signal.
    if (!udp_socket)
        udp_socket = qobject_cast<QUdpSocket*>(sender());
    if (SocketEntry* entry = entryOf(udp_socket))
        readNmeaSocket(*entry);
}

void socketInterface::processPendingBinaryDatagrams(QUdpSocket* udp_binary_socket)
{
    if (!udp_binary_socket)
        udp_binary_socket = qobject_cast<QUdpSocket*>(sender());
    if (SocketEntry* entry = entryOf(udp_binary_socket))
        readBinarySocket(*entry);
}

void socketInterface::readNmeaSocket(SocketEntry& entry)
{
    if (!m_enabled)
        return;
    // Clearing the mark tells the jam check that this socket was served since its last pass.
    entry.pending_seen = false;
    QUdpSocket* socket = entry.socket;
    // The local socket is bound to the internal link only: what it reads
    // comes from the other program of this unit.
    const bool from_internal_interface
        = socket == m_sockets[LocalSocket].socket && SystemInformation::instance().isCombinedUnit();
    // At most kMaximumDatagramsPerRead datagrams are read per call, so one busy socket cannot hold
    // the event loop; the rest waits for the next readyRead or the jam check.
    for (int read = 0; read < kMaximumDatagramsPerRead && socket->hasPendingDatagrams(); ++read)
        handleNmeaDatagram(socket->receiveDatagram().data(), from_internal_interface);
}

void socketInterface::readBinarySocket(SocketEntry& entry)
{
    if (!m_enabled)
        return;
    entry.pending_seen = false;
    QUdpSocket* socket = entry.socket;
    for (int read = 0; read < kMaximumDatagramsPerRead && socket->hasPendingDatagrams(); ++read)
        handleBinaryDatagram(socket->receiveDatagram().data());
}

// A socket whose datagrams stay pending across two passes with no read in between is treated as
// stuck: its marker is logged and one bounded read is done directly. The first pass only sets
// pending_seen, and any read clears it.
void socketInterface::checkForJammedSockets()
{
    if (!m_enabled)
        return;
    for (int kind = 0; kind < SocketKinds; ++kind) {
        SocketEntry& entry = m_sockets[kind];
        if (!entry.socket || !entry.socket->hasPendingDatagrams())
            continue;
        // A local socket shared with the NMEA socket is checked once, under the NMEA slot.
        if (kind == LocalSocket && !isSeparateLocalSocket(entry.socket))
            continue;
        // A detached alert socket holds copies of what the NMEA socket reads.
        if (kind == AlertSocket && m_alert_socket_detached)
            continue;
        if (!entry.pending_seen) {
            entry.pending_seen = true;
            continue;
        }
        if (entry.jammed_marker)
            qDebug().noquote() << entry.jammed_marker;
        if (entry.binary)
            readBinarySocket(entry);
        else
            readNmeaSocket(entry);
    }
}

// ---- checks and filters

bool socketInterface::handleNmeaDatagram(const QByteArray& datagram, bool from_internal_interface)
{
    // Header and TAG-block errors are counted inside the checks; a datagram with no valid
    // TAG-block line goes no further.
    if (!passesDatagramChecks(datagram))
        return false;
    const bool internal = UdpParserClass::isDatagramAnInternalKorvaneMessage(datagram);
    // A copy is needed because discardDatagram may rewrite it to keep only the accepted sentences.
    QByteArray taken = datagram;
    if (discardDatagram(taken, internal, from_internal_interface))
        return false;
    emit recievedMessage(taken, internal, from_internal_interface);
    return true;
}

void socketInterface::raise(NmeaOverUdpErrorType id, const QString& recorded_text)
{
    // Every error goes to the global counter and the last-error field, and to the file only when
    // an error log was set.
    ErrorLogger::instance()->increaseUdpTotalOfType(id);
    m_last_error = id;
    if (m_error_log)
        m_error_log->logUdpDatagramErrorToFile(id, recorded_text);
}

bool socketInterface::passesDatagramChecks(const QByteArray& datagram)
{
    // An oversize datagram is counted but not written to the file log, and its log line is
    // throttled.
    if (datagram.size() > MAX_UDP_SIZE) {
        ErrorLogger::instance()->increaseUdpTotalOfType(UdpDatagramTooLongError);
        m_last_error = UdpDatagramTooLongError;
        static ThrottledLog log;
        log.write("UDP datagram size: " + QString::number(datagram.size()) + " is greater than MAX_UDP_SIZE ("
                  + QString::number(MAX_UDP_SIZE) + ")!");
        return false;
    }
    // The size test comes first so that at(5) is never read past the end; a five-byte datagram
    // fails here as a header error.
    if (datagram.size() < kHeaderLength || datagram.at(kHeaderLength - 1) != '\0'
        || !datagram.startsWith(kHeaderToken)) {
        raise(UdpDatagramHeaderError, textUpToNul(datagram));
        return false;
    }
    // Each CRLF-separated line is checked on its own, and every failing line is counted. The
    // datagram passes when at least one line is valid, so three lines with one bad checksum count
    // one error and still pass.
    bool any_line_passes = false;
    const QString text = QString::fromLatin1(datagram.constData() + kHeaderLength, datagram.size() - kHeaderLength);
    for (const QString& line : text.split(kLineEnd, Qt::SkipEmptyParts)) {
        if (checkLineForTagErrors(line))
            any_line_passes = true;
    }
    return any_line_passes;
}

bool socketInterface::checkLineForTagErrors(const QString& line)
{
    // A line must open with a backslash and contain a second one; otherwise end stays -1 and the
    // line counts as a framing error.
    const int end = line.startsWith(QLatin1Char('\\')) ? line.indexOf(QLatin1Char('\\'), 1) : -1;
    if (end < 0 || end - 1 > kMaximumTagLength) {
        raise(UdpTagBlockFramingError, line);
        return false;
    }
    // The TAG block without its backslashes; a closing backslash at index 4 gives the characters
    // at 1 to 3.
    const QString tag = line.mid(1, end - 1);
    // The line was read as Latin-1: its characters are the datagram's bytes.
    if (UdpParserClass::validateTagChecksum(tag.toLatin1()) != 0) {
        raise(UdpTagBlockChecksumError, line);
        return false;
    }
    // The source and line checks must return exactly zero, while the destination check fails only
    // on a negative result.
    if (UdpParserClass::isSourceTagCorrectlyFormatted_Argument_Is_Tag_Only(tag) != 0
        || UdpParserClass::isLineTagCorrectlyFormatted_Argument_Is_Tag_Only(tag) != 0
        || UdpParserClass::isDestinationTagCorrectlyFormatted_Argument_Is_Tag_Only(tag) < 0) {
        raise(UdpTagBlockParameterError, line);
        return false;
    }
    return true;
}

bool socketInterface::discardDatagram(QByteArray& datagram, bool internal, bool from_internal_interface)
{
    const ListOfSfisOnNetwork* sfis = ListOfSfisOnNetwork::instance();
    // The own SFI depends on the link: the internal one for the internal interface, the external
    // one otherwise.
    const QString own = from_internal_interface ? sfis->getInternalLocalSfi() : sfis->getExternalLocalSfi();
    const QStringList destinations = UdpParserClass::getDestinationSFITag(datagram);
    const QString source = UdpParserClass::getSourceSFITag(datagram);
    bool drop;
    // Order matters. A datagram that names destinations, or any internal one, must list this unit,
    // so an internal datagram without destinations is dropped. Next, a source equal to the own SFI
    // is dropped. Connected and always-accepted sources then pass whole, and everything else keeps
    // only its accepted sentences.
    if ((!destinations.isEmpty() || internal) && !destinations.contains(own))
        drop = true;
    else if (source == own)
        drop = true;
    else if (sfis->getListOfConnectedSfis().contains(source) || sfis->isAlwaysAcceptedSfi(source))
        drop = false;
    else
        drop = !keepSentencesOfTakenTypes(datagram);
    if (drop)
        showDroppedDatagram(datagram, internal);
    return drop;
}

bool socketInterface::keepSentencesOfTakenTypes(QByteArray& datagram)
{
    // Every sentence goes on to its handler: each one passes the filter, not
    // only the first. A line is a TAG block and its sentence; receivers read
    // the text up to its first NUL.
    static const QByteArray kLineEndBytes("\r\n");
    // Only the text before the first NUL after the header is filtered; anything after it is left
    // out of a rewritten datagram.
    const int nul = datagram.indexOf('\0', kHeaderLength);
    const int text_end = nul < 0 ? datagram.size() : nul;
    QByteArray kept = datagram.left(kHeaderLength);
    bool any_kept = false;
    bool any_refused = false;
    for (int start = kHeaderLength; start < text_end;) {
        const int end = datagram.indexOf(kLineEndBytes, start);
        // A last line without CRLF runs to text_end, and a CRLF found beyond the NUL is ignored.
        const int next = end < 0 || end >= text_end ? text_end : end + kLineEndBytes.size();
        const QByteArray line = datagram.mid(start, next - start);
        start = next;
        if (line == kLineEndBytes)
            continue;
        if (filterUdpByMessageType(QString::fromLatin1(line))) {
            any_refused = true;
            continue;
        }
        kept += line;
        any_kept = true;
    }
    // Without any text the error of a text without sentence is counted.
    if (!any_kept && !any_refused)
        filterUdpByMessageType(QString());
    // The datagram is rewritten only when some lines were kept and some refused; a GGA line beside
    // an unknown type leaves the header and the GGA line. When none are kept, the caller drops the
    // datagram.
    if (any_kept && any_refused)
        datagram = kept;
    return any_kept;
}

bool socketInterface::filterUdpByMessageType(const QString& text)
{
    // Returns true to refuse. A text with no $ counts as a framing error on the UDP port and is
    // recorded as the other-sentence error.
    const int dollar = text.indexOf(QLatin1Char('$'));
    if (dollar < 0) {
        ErrorLogger::instance()->increaseNmeaTotalOfTypeOverPort(NmeaFramingError, UDP);
        m_last_error = UdpOtherSentenceError;
        if (m_error_log)
            m_error_log->logUdpDatagramErrorToFile(UdpOtherSentenceError, text);
        return true;
    }
    const QString sentence = text.mid(dollar + 1);
    const int comma = sentence.indexOf(QLatin1Char(','));
    // A sentence without a comma, or with an address of four characters or fewer, is refused
    // without counting.
    if (comma <= 4)
        return true;
    const QString address = sentence.left(comma);
    // GPGGA gives GGA, while a proprietary PABCSFICHK skips P and three characters to give SFICHK.
    // The talker list is matched against the whole address.
    const QString type = address.mid(address.startsWith(QLatin1Char('P')) ? 4 : 2);
    const bool accepted = getAcceptedStandardMessageTypes().contains(type)
                          || getAcceptedProprietaryMessageTypes().contains(type)
                          || getAcceptedStandardMessagesWithTalker().contains(address);
    return !accepted;
}

void socketInterface::showDroppedDatagram(const QByteArray& datagram, bool internal)
{
    // Shown only when the forwarding controller asks for UDP input information.
    if (!m_forwarding || !m_forwarding->sendInputInformation(UDP))
        return;
    bool from_always_accepted = false;
    // This is a raw byte search: an always-accepted SFI appearing anywhere in the datagram counts,
    // and only such internal datagrams are shown.
    for (const QString& sfi : getOkay_sfis())
        from_always_accepted = from_always_accepted || datagram.contains(sfi.toLatin1());
    if (internal && !from_always_accepted)
        return;
    const QString text = UdpParserClass::datagramText(datagram);
    const int start = text.indexOf(QLatin1Char('$'));
    if (start < 0)
        return;
    const int end = text.indexOf(kLineEnd, start);
    // Only the first sentence is forwarded, from its $ through its CRLF, or to the end of the text
    // when no CRLF follows.
    const QString sentence = end < 0 ? text.mid(start) : text.mid(start, end + kLineEnd.length() - start);
    m_forwarding->addCommunicationInformation(sentence, 1, true);
}

bool socketInterface::handleBinaryDatagram(const QByteArray& datagram)
{
    if (datagram.size() > MAX_UDP_SIZE) {
        ErrorLogger::instance()->increaseUdpTotalOfType(BinaryDatagramTooLongError);
        static ThrottledLog log;
        log.write("UDP datagram (binary) size: " + QString::number(datagram.size()) + " is greater than MAX_UDP_SIZE ("
                  + QString::number(MAX_UDP_SIZE) + ")!");
        return false;
    }
    // Binary data is taken only from the paired SFI; any other source is dropped with no error
    // count.
    if (BinaryImageHeader::getSourceSFIFromHeader(datagram) != ListOfSfisOnNetwork::instance()->get_CU_PairedSfi())
        return false;
    emit recievedBinaryMessage(datagram);
    return true;
}

// ---- sending

void socketInterface::send(QUdpSocket* socket, const QList<QByteArray>& packets, const QHostAddress& address,
                           quint16 port)
{
    // A group this build has no socket for is not sent.
    if (!socket)
        return;
    // Stops at the first failed write: the rest of that batch is not sent, and the failure is only
    // logged.
    for (const QByteArray& packet : packets) {
        if (socket->writeDatagram(packet, address, port) < 0) {
            qDebug().noquote() << "ERROR STRING: " + socket->objectName() + "   " + socket->errorString();
            return;
        }
    }
}

bool socketInterface::holdUntilAddressed(const QList<QByteArray>& packets, std::function<void()> send_later)
{
    if (m_addressed)
        return false;
    // The cap covers all held batches together. A batch that would pass it is dropped whole, yet
    // true is returned so the caller still does not send it.
    if (m_held_datagrams + packets.size() > kMaximumHeldDatagrams) {
        static ThrottledLog log;
        log.write(QStringLiteral("UDP datagrams sent before the groups are known: more than ")
                  + QString::number(kMaximumHeldDatagrams) + QStringLiteral(" kept, the rest dropped"));
        return true;
    }
    m_held_datagrams += packets.size();
    // Each held send is a closure that calls the same sending method again with copies of its
    // arguments, and closures replay in the order they were queued.
    m_held_sends.append(std::move(send_later));
    return true;
}

void socketInterface::sendHeld()
{
    // The queue and its count are emptied before the replay, so the replay runs over a list no
    // longer shared with the member.
    const QList<std::function<void()>> held = std::move(m_held_sends);
    m_held_sends.clear();
    m_held_datagrams = 0;
    for (const std::function<void()>& send_now : held)
        send_now();
}

void socketInterface::sendNmeaDatagrams(QList<QByteArray> sending_packets, bool to_internal_interface)
{
    if (holdUntilAddressed(sending_packets, [this, sending_packets, to_internal_interface] {
            sendNmeaDatagrams(sending_packets, to_internal_interface);
        }))
        return;
    // The internal interface goes through the local socket to the local group and sending port;
    // everything else goes to the NMEA group.
    if (to_internal_interface)
        send(m_sockets[LocalSocket].socket, sending_packets, m_local_address, m_local_sending_port);
    else
        send(m_sockets[NmeaSocket].socket, sending_packets, m_nmea_address, m_nmea_port);
}

void socketInterface::sendNetworkAdministrationDatagrams(QList<QByteArray> sending_packets)
{
    if (holdUntilAddressed(sending_packets,
                           [this, sending_packets] { sendNetworkAdministrationDatagrams(sending_packets); }))
        return;
    send(m_sockets[AdministrationSocket].socket, sending_packets, m_administration_address, m_administration_port);
}

void socketInterface::slotSendAlertDatagrams(QList<QByteArray> sending_packets)
{
    if (holdUntilAddressed(sending_packets, [this, sending_packets] { slotSendAlertDatagrams(sending_packets); }))
        return;
    send(m_sockets[AlertSocket].socket, sending_packets, m_alert_address, m_alert_port);
}

void socketInterface::sendBinaryDatagrams(QList<QByteArray> sending_packets, bool send_over_internal_interface)
{
    // Binary datagrams are never held: they are written with whatever address fields hold at the
    // time, the internal interface through the first binary socket.
    if (send_over_internal_interface)
        send(m_sockets[BinarySocket].socket, sending_packets, m_binary_address, m_binary_port);
    else
        send(m_sockets[SecondBinarySocket].socket, sending_packets, m_second_binary_address,
             m_second_binary_port);
}
