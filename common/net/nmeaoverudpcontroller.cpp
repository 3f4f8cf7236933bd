/*
 * Turns outgoing sentence groups into UDP datagrams with TAG blocks, and routes incoming datagrams
 * to the input buffer. For sending, packSerializedString chooses the text tag, interface and
 * destinations. packUdp then splits the destinations into batches whose TAG block stays short
 * enough, and packOneGroup numbers the sentences, packs them into datagrams, stores settings
 * groups in the output buffer and emits the datagrams. Group ids and line numbers are shared
 * state: the id advances per group, and a table keyed by NMEA, local, alert or network
 * administration group keeps the last line number used. For receiving, processReceivedDatagram
 * filters by sender and interface, passes acknowledgements to the output buffer and everything
 * else to the input buffer, whose acknowledgement requests come back through sendAck.
 */
#include "nmeaoverudpcontroller.h"

#include "nmeadatagramgroup.h"
#include "nmeainputbuffer.h"
#include "nmeaoutputbuffer.h"
#include "udpparserclass.h"
#include "udpsfiprovider.h"

#include <QDebug>

#include <algorithm>

// Only the first five characters are used, followed by a zero byte, as the start of every
// datagram.
QString NmeaOverUdpController::current_udp_header = QStringLiteral("UdPbC");

namespace {
constexpr int kTickMs = 1000;
// The limit covers the whole datagram, including its six start bytes.
constexpr int kMaximumDatagramSize = 1460;
// Receivers refuse a longer TAG block (text between the backslashes).
constexpr int kMaximumTagLength = 80;
constexpr int kHighestGroupId = 99;
constexpr int kHighestLineNumber = 999;

const QString kAcknowledgement = QStringLiteral("$PZRWAVG,ackmessage\r\n");
const QString kNavCluster = QStringLiteral("Nav");
} // namespace

NmeaOverUdpController::NmeaOverUdpController(int network_administration_group, int nmea_group, int local_group,
                                             const UdpSfiProvider* sfis)
    : m_sfis(sfis)
    , m_current_nmea_group(nmea_group)
    , m_local_group(local_group)
    , m_network_administration_group(network_administration_group)
    , m_output_buffer(new NmeaOutputBuffer(kTickMs))
    , m_input_buffer(new NmeaInputBuffer(kTickMs))
{
    qRegisterMetaType<MessageType>();
    qRegisterMetaType<NmeaGroupInfo>();
    // Keys 1 to 17 and the network administration group start at 0; any other key also reads as 0
    // through value's default.
    for (int key = 1; key <= 17; ++key)
        m_line_numbers.insert(key, 0);
    m_line_numbers.insert(network_administration_group, 0);
    // Acknowledgement requests from the input buffer are answered through sendAck.
    connect(m_input_buffer, &NmeaInputBuffer::emitAckSignal, this, &NmeaOverUdpController::sendAck);
}

NmeaOverUdpController::~NmeaOverUdpController()
{
    // Both buffers are created without a parent, so they are deleted here.
    delete m_input_buffer;
    delete m_output_buffer;
}

void NmeaOverUdpController::setInputErrorLogger(InputErrorLogger* error_log)
{
    m_input_buffer->setInputErrorLogger(error_log);
}

void NmeaOverUdpController::setCurrentNmeaGroup(int nmea_group, int local_group)
{
    carryLineNumber(m_current_nmea_group, nmea_group);
    carryLineNumber(m_local_group, local_group);
    m_current_nmea_group = nmea_group;
    m_local_group = local_group;
}

void NmeaOverUdpController::setAlertGroup(int alert_group)
{
    // The key is taken before the change because, with kAlertsOnNmeaGroup, it depends on the
    // current NMEA group.
    const int before = lineNumberKey(Alert_Message);
    m_alert_group = alert_group;
    carryLineNumber(before, lineNumberKey(Alert_Message));
}

void NmeaOverUdpController::carryLineNumber(int from_key, int to_key)
{
    // A target that already has its own count keeps it, and equal keys are left alone.
    if (from_key == to_key || m_line_numbers.value(to_key, 0) != 0)
        return;
    m_line_numbers.insert(to_key, m_line_numbers.value(from_key, 0));
}

void NmeaOverUdpController::incrementGroupId()
{
    // A settings group waits for its acknowledgements under its id, so that id
    // is skipped while it is held: the group keeps its resends however many
    // other groups go out meanwhile. Only with every id held is one reused.
    for (int tried = 0; tried < kHighestGroupId; ++tried) {
        // Ids run from 1 to 99 and wrap from 99 to 1; after 99 tries the last id tried is kept
        // even though it is held.
        if (++m_group_id > kHighestGroupId)
            m_group_id = 1;
        if (!m_output_buffer->holdsGroupId(QString::number(m_group_id)))
            return;
    }
}

int NmeaOverUdpController::lineNumberKey(MessageType type) const
{
    return lineNumberKey(type, type == Internal_Message);
}

int NmeaOverUdpController::lineNumberKey(MessageType type, bool to_internal_interface) const
{
    switch (type) {
    case Internal_Message:
    case Other_Message:
        // Internal and other groups go to the local group over the internal
        // interface and to the ship's NMEA group otherwise; receivers on each
        // group see that group's own count.
        return to_internal_interface ? m_local_group : m_current_nmea_group;
    case Alert_Message:
        // kAlertsOnNmeaGroup puts alerts on the NMEA group's count; network administration and any
        // other type use the network administration group.
        return m_alert_group == kAlertsOnNmeaGroup ? m_current_nmea_group : m_alert_group;
    default:
        return m_network_administration_group;
    }
}

void NmeaOverUdpController::incrementlineNumbersByGroup(MessageType type)
{
    advanceLineNumber(lineNumberKey(type));
}

// Also sets m_current_line_number, which the header builders read; 999 wraps to 1.
void NmeaOverUdpController::advanceLineNumber(int key)
{
    m_current_line_number = m_line_numbers.value(key, 0) + 1;
    if (m_current_line_number > kHighestLineNumber)
        m_current_line_number = 1;
    m_line_numbers.insert(key, m_current_line_number);
}

QString NmeaOverUdpController::ownSfi(bool to_internal_interface) const
{
    if (!m_sfis)
        return QString();
    return to_internal_interface ? m_sfis->internalLocalSfi() : m_sfis->externalLocalSfi();
}

QString NmeaOverUdpController::pairedSfi() const
{
    return m_sfis ? m_sfis->internalPairedSfi() : QString();
}

QString NmeaOverUdpController::createSentenceHeader(bool to_internal_interface, const QStringList& destination_sfis,
                                                    int sentence_number, int number_of_sentences,
                                                    const QString& text_tag, const QString& source_sfi) const
{
    // The headers take the group id and line number from the current state, so incrementGroupId
    // and advanceLineNumber must run first.
    return UdpParserClass::createMessageHeader(source_sfi.isEmpty() ? ownSfi(to_internal_interface) : source_sfi,
                                               destination_sfis, sentence_number, number_of_sentences, text_tag,
                                               m_group_id, m_current_line_number);
}

QString NmeaOverUdpController::createAlertSentenceHeader(bool to_internal_interface,
                                                         const QStringList& destination_sfis, int sentence_number,
                                                         int number_of_sentences, const QString& text_tag,
                                                         const QString& source_sfi,
                                                         const QString& destination_cluster,
                                                         const QString& source_cluster) const
{
    return UdpParserClass::createAlertMessageHeader(
        source_sfi.isEmpty() ? ownSfi(to_internal_interface) : source_sfi, destination_sfis, sentence_number,
        number_of_sentences, text_tag, m_group_id, m_current_line_number, destination_cluster, source_cluster);
}

QString NmeaOverUdpController::headerFor(MessageType type, bool to_internal_interface,
                                         const QStringList& destination_sfis, int sentence_number,
                                         int number_of_sentences, const QString& text_tag,
                                         const QString& source_sfi) const
{
    // Alerts always carry the Nav cluster as both destination and source cluster.
    if (type == Alert_Message)
        return createAlertSentenceHeader(to_internal_interface, destination_sfis, sentence_number,
                                         number_of_sentences, text_tag, source_sfi, kNavCluster, kNavCluster);
    return createSentenceHeader(to_internal_interface, destination_sfis, sentence_number, number_of_sentences,
                                text_tag, source_sfi);
}

QList<QStringList> NmeaOverUdpController::destinationBatches(MessageType type, const QStringList& destination_sfis,
                                                             int sentences, const QString& text_tag,
                                                             const QString& source_sfi) const
{
    // The longest TAG block the group can get: highest sentence number, group
    // id and line number, plus "*hh".
    const auto fits = [&](const QStringList& batch) {
        const QString header =
            type == Alert_Message
                ? UdpParserClass::createAlertMessageHeader(source_sfi, batch, sentences, sentences, text_tag,
                                                           kHighestGroupId, kHighestLineNumber, kNavCluster,
                                                           kNavCluster)
                : UdpParserClass::createMessageHeader(source_sfi, batch, sentences, sentences, text_tag,
                                                      kHighestGroupId, kHighestLineNumber);
        // The header's first character is dropped because it lies outside the checksummed text,
        // and three characters are added for the checksum part.
        return header.size() - 1 + 3 <= kMaximumTagLength;
    };
    QList<QStringList> batches;
    QStringList batch;
    // Destinations are packed greedily in their given order: if A and B fit together but A, B and
    // C do not, the result is [A, B] and [C]. A destination that does not fit on its own empties
    // the result, and so does an empty list whose bare header is too long.
    for (const QString& destination : destination_sfis) {
        if (fits(batch + QStringList(destination))) {
            batch << destination;
            continue;
        }
        if (batch.isEmpty() || !fits(QStringList(destination)))
            return {};
        batches << batch;
        batch = QStringList(destination);
    }
    if (!fits(batch))
        return {};
    batches << batch;
    return batches;
}

void NmeaOverUdpController::packUdp(QStringList messages, MessageType message_is_for_internal_communication,
                                    bool to_internal_interface, QString text_tag, QStringList dest_sfi,
                                    QString source_sfi)
{
    if (messages.isEmpty()) {
        qWarning().noquote() << "NMEA over UDP: an empty sentence group is not sent";
        return;
    }
    // The source is fixed once, so every batch carries the same source SFI.
    const QString source = source_sfi.isEmpty() ? ownSfi(to_internal_interface) : source_sfi;
    const QList<QStringList> batches =
        destinationBatches(message_is_for_internal_communication, dest_sfi, messages.size(), text_tag, source);
    if (batches.isEmpty()) {
        qWarning().noquote() << "NMEA over UDP: the TAG block for the destinations" << dest_sfi.join(',')
                             << "is longer than" << kMaximumTagLength << "characters; group not sent";
        return;
    }
    // Receivers refuse longer TAG blocks, so many destinations go as several groups.
    for (const QStringList& batch : batches)
        packOneGroup(messages, message_is_for_internal_communication, to_internal_interface, text_tag, batch,
                     source);
}

void NmeaOverUdpController::packOneGroup(const QStringList& messages, MessageType type, bool to_internal_interface,
                                         const QString& text_tag, const QStringList& destination_sfis,
                                         const QString& source_sfi)
{
    const int key = lineNumberKey(type, to_internal_interface);
    // The id and line number are saved so that a failed group leaves no gap in either.
    const int group_id_before = m_group_id;
    const int line_before = m_line_numbers.value(key, 0);
    incrementGroupId();
    // Line number flow: with the table at 10 and three sentences, the headers get 11, 12 and 13,
    // the table ends at 14, and it is set back to 13 below.
    advanceLineNumber(key);

    const int count = messages.size();
    QList<QByteArray> units;
    for (int i = 1; i <= count; ++i) {
        const QString header =
            headerFor(type, to_internal_interface, destination_sfis, i, count, text_tag, source_sfi);
        const QByteArray tag = header.toUtf8();
        // Each unit is the TAG text, '*', the checksum of that text without its first character, a
        // backslash, and then the sentence.
        const QByteArray unit = tag + '*' + UdpParserClass::tagChecksum(tag.mid(1)).toLatin1() + '\\'
                                + messages.at(i - 1).toUtf8();
        // A unit that fits into no datagram would make the packing loop forever.
        if (6 + unit.size() > kMaximumDatagramSize) {
            qWarning().noquote() << "NMEA over UDP: sentence" << i << "of" << count << "is" << unit.size()
                                 << "bytes with its TAG block and fits into no datagram; group not sent";
            m_group_id = group_id_before;
            m_line_numbers.insert(key, line_before);
            return;
        }
        units << unit;
        advanceLineNumber(key);
    }

    NmeaDatagramGroup group;
    QList<QByteArray> datagrams;
    const QByteArray start = current_udp_header.left(5).toLatin1() + '\0';
    QByteArray datagram;
    // Each closed datagram is queued for sending and also recorded in the group with the
    // destination SFIs, so acknowledgements can later be matched per SFI.
    const auto close = [&] {
        datagrams << datagram;
        Datagram record(datagram, destination_sfis);
        record.setIs_internal(type == Internal_Message);
        record.setOverInternalInterface(to_internal_interface);
        group.addToNmeaDatagramGroup(record);
    };
    for (const QByteArray& unit : units) {
        // Units are never split: a unit that would push the datagram past the limit starts a new
        // one, and the size check above guarantees it fits into an empty one.
        if (!datagram.isEmpty() && datagram.size() + unit.size() > kMaximumDatagramSize) {
            close();
            datagram.clear();
        }
        if (datagram.isEmpty()) {
            datagram.reserve(kMaximumDatagramSize + 1);
            datagram = start;
        }
        datagram += unit;
    }
    close();
    // The group is marked complete directly, not through the sentence count check.
    group.setIsComplete(true);

    // The table keeps the last line used, so the next group continues after it.
    m_current_line_number = m_line_numbers.value(key) - 1;
    m_line_numbers.insert(key, m_current_line_number);

    // Only acknowledged settings groups wait in the output buffer, and they are stored before the
    // datagrams are emitted.
    if (text_tag == QLatin1String("pzrwsetup"))
        m_output_buffer->moveToOutputBuffer(group);

    switch (type) {
    case Alert_Message:
        Q_EMIT sendAlertDatagrams(datagrams);
        break;
    case Network_Administration_Message:
        Q_EMIT sendNetworkAdministrationDatagrams(datagrams);
        break;
    default:
        Q_EMIT sendDatagrams(datagrams, to_internal_interface);
        break;
    }
}

void NmeaOverUdpController::packSerializedString(NmeaGroupInfo message, bool to_connected_devices,
                                                 QStringList destination_sfis)
{
    const QStringList messages = message.getNmeaMessages();
    const MessageType type = message.getMessageType();
    const QString source = message.getSource_sfi();
    // Network administration groups go out over the external interface without a text tag.
    if (type == Network_Administration_Message) {
        packUdp(messages, type, false, QString(), destination_sfis, source);
        return;
    }
    QString text_tag;
    if (type == Internal_Message && !messages.isEmpty()) {
        // The second comma field decides. A field naming Type_Setup or Type_Mark without NoAck
        // gets pzrwsetup and is kept for resending; other internal groups get pzrwruntime, and
        // other message types get no text tag.
        const QString type_field = messages.first().section(QLatin1Char(','), 1, 1);
        const bool acknowledged = (type_field.contains(QLatin1String("Type_Setup"))
                                   || type_field.contains(QLatin1String("Type_Mark")))
                                  && !type_field.contains(QLatin1String("NoAck"));
        text_tag = acknowledged ? QStringLiteral("pzrwsetup") : QStringLiteral("pzrwruntime");
    }
    if (!to_connected_devices) {
        packUdp(messages, type, false, text_tag, destination_sfis, source);
        return;
    }
    const QString paired = pairedSfi();
    const QString local = ownSfi(true);
    // Without destinations, the group goes to the paired SFI over the internal interface with the
    // internal local SFI as source, and separately to every externally connected SFI.
    if (destination_sfis.isEmpty()) {
        packUdp(messages, type, true, text_tag, {paired}, local);
        const QStringList external = m_sfis ? m_sfis->externallyConnectedSfis() : QStringList();
        if (!external.isEmpty())
            packUdp(messages, type, false, text_tag, external, source);
        return;
    }
    if (destination_sfis.contains(paired))
        packUdp(messages, type, true, text_tag, {paired}, local);
    QStringList others = destination_sfis;
    others.removeOne(paired);
    // The external send needs some destination other than the paired SFI; copies of the paired SFI
    // left after removeOne do not count.
    if (std::any_of(others.cbegin(), others.cend(), [&](const QString& sfi) { return sfi != paired; }))
        packUdp(messages, type, false, text_tag, others, source);
}

void NmeaOverUdpController::processReceivedDatagram(QByteArray datagram, bool message_is_from_internal_communication,
                                                    bool from_internal_interface)
{
    const QString sender = UdpParserClass::getSourceSFITag(datagram);
    const QString paired = pairedSfi();
    // The paired program speaks only over the internal link, and settings
    // traffic is taken from nobody else: a datagram from the ship's network
    // never changes a setting by its content alone.
    if (!from_internal_interface && !paired.isEmpty() && sender == paired)
        return;
    // Acknowledgements are matched in the output buffer together with the receiving interface, so
    // an ack from the paired SFI counts only over the internal link.
    if (UdpParserClass::isDatagramAnAcknowledgement(datagram)) {
        acknowledgeAlreadySentDatagram(UdpParserClass::getAcknowledgeTag(datagram), sender, from_internal_interface);
        return;
    }
    // Internal messages are accepted only over the internal interface and only from the paired
    // SFI; with no paired SFI, none are accepted.
    if (UdpParserClass::isDatagramAnInternalKorvaneMessage(datagram)
        && (!from_internal_interface || paired.isEmpty() || sender != paired))
        return;

    Datagram record(datagram, QStringList());
    // Datagrams whose parse marks them as not to be processed stop here.
    if (!record.getToBeProcessed())
        return;
    record.setIs_internal(message_is_from_internal_communication);
    record.setOverInternalInterface(from_internal_interface);
    m_input_buffer->add(record);
}

void NmeaOverUdpController::acknowledgeAlreadySentDatagram(QString msg_tag, QString s_sfi)
{
    // Without a given interface, the paired SFI is taken to answer internally and every other
    // sender externally.
    acknowledgeAlreadySentDatagram(msg_tag, s_sfi, !s_sfi.isEmpty() && s_sfi == pairedSfi());
}

void NmeaOverUdpController::acknowledgeAlreadySentDatagram(QString msg_tag, QString s_sfi,
                                                           bool from_internal_interface)
{
    Datagram* datagram = nullptr;
    NmeaDatagramGroup* group = nullptr;
    m_output_buffer->getDatagramAndContainingGroupPointers_2(msg_tag, &datagram, &group);
    const bool reached_internally = !s_sfi.isEmpty() && s_sfi == pairedSfi();
    // An ack counts only for a held datagram still waiting on that SFI, and only over the
    // interface that SFI uses; repeated acks and acks on the wrong interface are ignored.
    if (!datagram || !datagram->getUnackedSfis().contains(s_sfi) || reached_internally != from_internal_interface)
        return;
    datagram->ackDatagram(s_sfi);
    // The group check comes first because removing the group deletes the datagram too. Otherwise a
    // fully acknowledged datagram leaves the group, so it is no longer resent.
    if (group->areAllDatagramsAcked())
        m_output_buffer->removeGroupFromOutputBuffer_2(group);
    else if (datagram->isAcked())
        group->removeDatagram_2(datagram);
}

void NmeaOverUdpController::sendAck(QString msg_tag, QString s_sfi)
{
    // The ack goes out as an internal group whose text tag is pzrwack plus the acknowledged tag,
    // so it is not kept for resending. It uses the internal interface exactly when the requester
    // is the paired SFI.
    packUdp({kAcknowledgement}, Internal_Message, s_sfi == pairedSfi(), QStringLiteral("pzrwack") + msg_tag, {s_sfi});
}
