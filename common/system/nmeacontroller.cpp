/*
 * Routes NMEA traffic between the sentence handlers, the settings codec and the ports. Received
 * groups split on isTypeInternal: settings groups go to NmeaParserClass, all others to
 * ExternalNmeaController, and in standby only the listed types pass. Outgoing requests become
 * groups through the external controller or the codec, are reported to the forwarding controller's
 * monitor and are emitted on the serial or UDP signal by the group's port; the external
 * controller's own groups leave on the same signals, and every emitted group is logged. On a
 * junction box, sentences for the display's serial ports go into a relay buffer instead of being
 * emitted.
 */
#include "nmeacontroller.h"

#include "externalnmeacontroller.h"
#include "logging/communicationslogging.h"
#include "logging/messagelogger.h"
#include "nmea/handlers/handlervevisfichange.h"
#include "nmea/nmeamessage.h"
#include "nmeaparserclass.h"
#include "system/communicationforwardingcontroller.h"
#include "system/systeminformation.h"

namespace {
const QString kProprietaryTalker = QString::fromLatin1(NmeaMessage::ProprietaryTalker);
// A standard address is a two-letter talker followed by a three-letter type, e.g. GPGGA.
constexpr int kStandardAddressLength = 5;

// The three serial ports whose sentences the junction box relays for the display instead of
// sending them itself.
bool isDisplayPort(Port port)
{
    return port == Add_Serial_1 || port == Add_Serial_2 || port == Add_Serial_3;
}
} // namespace

const QStringList NmeaController::m_standby_input_messages{"SLP", "ICM", "PAIR", "SFIACK", "EPV"};
const QStringList NmeaController::m_standby_output_messages{"SLP", "PAIR", "SFIACK", "ALC", "HBT", "EPV"};

NmeaController::NmeaController(QObject* parent)
    : QObject(parent)
    , m_external(new ExternalNmeaController(this))
    , m_internal(new NmeaParserClass(this))
    , m_junction_box(SystemInformation::instance().isSoftwareJB())
{
    // The external controller's groups leave through this object's signals, so they also pass the
    // output log connected below.
    connect(m_external, &ExternalNmeaController::nmeaGroupReadyToBeSentOverSerialPort, this,
            &NmeaController::nmeaGroupReadyToBeSentOverSerialPort);
    connect(m_external, &ExternalNmeaController::nmeaGroupReadyToBeSentOverUdp, this,
            &NmeaController::nmeaGroupReadyToBeSentOverUdp);
    connect(this, &NmeaController::nmeaGroupReadyToBeSentOverSerialPort, this,
            &NmeaController::logOutputMessageGroup);
    // A lambda, because the UDP signal carries two more arguments than logOutputMessageGroup
    // takes.
    connect(this, &NmeaController::nmeaGroupReadyToBeSentOverUdp, this,
            [this](const NmeaGroupInfo& group) { logOutputMessageGroup(group); });
}

void NmeaController::setComsForwardingController(CommunicationForwardingController* controller)
{
    // Drops only the connections this object made to the old controller, so calling again never
    // connects the same slot twice.
    if (m_forwarding)
        disconnect(m_forwarding, nullptr, this, nullptr);
    m_forwarding = controller;
    m_external->setComsForwardingController(controller);
    if (!controller)
        return;
    // The junction box takes in the sentences received on the display's ports; the display instead
    // emits for the serial port the sentences the forwarding controller hands out for those ports.
    if (m_junction_box)
        connect(controller, &CommunicationForwardingController::cuPortInMessagesReceived, this,
                &NmeaController::handleMessagesFromCuPorts);
    else
        connect(controller, &CommunicationForwardingController::cuPortOutMessagesToSend, this,
                &NmeaController::sendMessagesToCuPort);
}

bool NmeaController::isNetworkAdministrationMessageType(const QString& type)
{
    return type == QLatin1String("SRP");
}

bool NmeaController::isStandbyOutput(const QString& type)
{
    return m_standby_output_messages.contains(type);
}

// ---- receiving

void NmeaController::handleReceivedNmeaList(NmeaGroupInfo group)
{
    // The one way into the settings model: settings groups reach here only
    // from the paired program over the internal link.
    if (group.isTypeInternal())
        m_internal->nmeaListToData(group);
    else
        m_external->handleReceivedNmeaList(group);
}

QString NmeaController::standbyFilterType(const QString& sentence)
{
    // The address is the first comma-separated field after the start character; e.g. "$GPGGA,..."
    // gives GPGGA and then the type GGA.
    const QString address = sentence.mid(1).section(QLatin1Char(','), 0, 0);
    // Proprietary and ALC addresses keep everything after their first four characters as the type.
    if (address.startsWith(kProprietaryTalker) || address.startsWith(QLatin1String("ALC")))
        return address.mid(4);
    if (address.length() == kStandardAddressLength)
        return address.mid(2);
    // Any other address form gives a null string, which the standby filter keeps rather than
    // drops.
    return QString();
}

void NmeaController::handleReceivedNmeaListInStandby(NmeaGroupInfo group)
{
    if (group.isTypeInternal()) {
        m_internal->nmeaListToData(group);
        return;
    }
    QStringList kept;
    for (const QString& sentence : group.getNmeaMessages()) {
        const QString type = standbyFilterType(sentence);
        // Null marks an unknown address form; such sentences are kept, not filtered out.
        if (type.isNull() || m_standby_input_messages.contains(type))
            kept.append(sentence);
    }
    // A group left without sentences is not handed on at all.
    if (kept.isEmpty())
        return;
    group.setNmeaMessages(kept);
    m_external->handleReceivedNmeaList(group);
}

void NmeaController::handleMessagesFromCuPorts(QStringList sentences)
{
    // All sentences from the display's ports arrive as one group, always marked with Add_Serial_1.
    m_external->handleReceivedNmeaList(NmeaGroupInfo(sentences, Add_Serial_1));
}

// ---- sending

bool NmeaController::relayedToDisplayPort(const QStringList& sentences, Port port)
{
    if (!m_junction_box || !isDisplayPort(port))
        return false;
    // Still true without a forwarding controller, so the sentences are then neither relayed nor
    // sent on the port.
    if (m_forwarding)
        m_forwarding->addCuPortMessages(sentences, port, true);
    return true;
}

void NmeaController::monitorOutput(const QStringList& sentences, Port port)
{
    // Only when the forwarding controller asks for this port's output; 0 is the outcome code, the
    // same as ExternalNmeaController's Handled.
    if (m_forwarding && m_forwarding->sendOutputInformation(port))
        m_forwarding->addCommunicationInformation(sentences, 0, true);
}

void NmeaController::emitGroup(NmeaGroupInfo group, bool to_connected_devices, const QStringList& destination_sfis)
{
    if (group.getPort() == UDP)
        emit nmeaGroupReadyToBeSentOverUdp(group, to_connected_devices, destination_sfis);
    else
        emit nmeaGroupReadyToBeSentOverSerialPort(group);
}

void NmeaController::sendStandardNmeaMessageOfTypeOverPort(QString type, Port port, QString talker)
{
    NmeaGroupInfo group = m_external->sendNmeaMessageOfTypeOverPort(type, port, talker);
    // A type without sentence class or handler sends nothing.
    if (group.size() == 0 || relayedToDisplayPort(group.getNmeaMessages(), port))
        return;
    // Only SRP groups are marked as network administration; others keep the type the external
    // controller gave them.
    if (isNetworkAdministrationMessageType(type))
        group.setMessageType(Network_Administration_Message);
    monitorOutput(group.getNmeaMessages(), port);
    emitGroup(group, false, QStringList());
}

void NmeaController::sendPreparedStandardNmeaMessageOverPort(QString type, QString sentence, Port port,
                                                             bool to_connected_devices, QString talker)
{
    if (relayedToDisplayPort(QStringList{sentence}, port))
        return;
    // The relay check comes first, so relayed sentences never reach the external controller.
    NmeaGroupInfo group = m_external->sendPreparedNmeaMessageOverPort(sentence, port, talker);
    if (isNetworkAdministrationMessageType(type))
        group.setMessageType(Network_Administration_Message);
    // Receivers take an SFI change only from the SFI that is given up.
    if (type == QLatin1String("SFICHANGE") && port == UDP)
        group.setSource_sfi(HandlerVeviSfiChange::announcingSfi(sentence));
    monitorOutput(group.getNmeaMessages(), port);
    emitGroup(group, to_connected_devices, QStringList());
}

void NmeaController::sendPreparedStandardNmeaListWithCustomDestinationSFI(const QString& type,
                                                                          const QList<QString>& sentences, Port port,
                                                                          const QString&,
                                                                          const QString& destination_sfi)
{
    if (relayedToDisplayPort(sentences, port))
        return;
    // An empty destination SFI means no destination list, not a list with one empty entry.
    const QStringList destinations = destination_sfi.isEmpty() ? QStringList() : QStringList{destination_sfi};
    // Built directly from the given sentences, without going through the external controller.
    NmeaGroupInfo group(QString(), destinations, sentences, port,
                        isNetworkAdministrationMessageType(type) ? Network_Administration_Message : Other_Message);
    monitorOutput(sentences, port);
    emitGroup(group, false, destinations);
}

void NmeaController::sendPreparedAlertMessageOverPort(const QString&, const QList<QString>& sentences, Port port,
                                                      const QString& talker, const QString&)
{
    // Each sentence becomes its own group and is relayed, monitored and emitted separately.
    for (const QString& sentence : sentences) {
        if (relayedToDisplayPort(QStringList{sentence}, port))
            continue;
        // Alert groups on the network come from sendAlertMessageOverUdp.
        if (port == UDP)
            continue;
        monitorOutput(QStringList{sentence}, port);
        // Always the serial signal, since network sentences were skipped above.
        emit nmeaGroupReadyToBeSentOverSerialPort(m_external->sendPreparedNmeaMessageOverPort(sentence, port, talker));
    }
}

void NmeaController::sendAlertMessageOverUdp(const QString&, const QList<QString>& sentences, Port port,
                                             const QString&, const QString& destination_sfi)
{
    // Only the junction box sends alert groups, and only on UDP; any other call does nothing.
    if (!m_junction_box || port != UDP)
        return;
    const QStringList destinations = destination_sfi.isEmpty() ? QStringList() : QStringList{destination_sfi};
    // One Alert_Message group per sentence, all with the same destinations; these groups are not
    // passed to monitorOutput.
    for (const QString& sentence : sentences)
        emit nmeaGroupReadyToBeSentOverUdp(
            NmeaGroupInfo(QString(), destinations, QStringList{sentence}, UDP, Alert_Message), false, destinations);
}

void NmeaController::sendProprietaryNmeaList(QString data, QString tag, QStringList destination_sfis)
{
    // The codec cuts the serialized settings into checksummed sentences with the tag as address;
    // an address too long, or empty data, yields an empty group and nothing is sent.
    const NmeaGroupInfo group = m_internal->dataToNmeaList(data, tag);
    if (group.size() == 0)
        return;
    // Always over the network and always to connected devices.
    emit nmeaGroupReadyToBeSentOverUdp(group, true, destination_sfis);
}

void NmeaController::sendMessagesToCuPort(QStringList sentences, int port)
{
    // The port number from the forwarding controller's signal becomes the group's Port.
    emit nmeaGroupReadyToBeSentOverSerialPort(NmeaGroupInfo(sentences, Port(port)));
}

// ---- standby twins

void NmeaController::sendStandardNmeaMessageOfTypeOverPortInStandby(QString type, Port port, QString talker)
{
    // Only types in m_standby_output_messages are sent; all others are dropped without notice.
    if (isStandbyOutput(type))
        sendStandardNmeaMessageOfTypeOverPort(type, port, talker);
}

void NmeaController::sendPreparedStandardNmeaMessageOverPortInStandby(QString type, QString sentence, Port port,
                                                                      bool to_connected_devices, QString talker)
{
    if (isStandbyOutput(type))
        sendPreparedStandardNmeaMessageOverPort(type, sentence, port, to_connected_devices, talker);
}

void NmeaController::sendPreparedStandardNmeaListWithCustomDestinationSFIInStandby(
    const QString& type, const QList<QString>& sentences, Port port, const QString& talker,
    const QString& destination_sfi)
{
    if (isStandbyOutput(type))
        sendPreparedStandardNmeaListWithCustomDestinationSFI(type, sentences, port, talker, destination_sfi);
}

void NmeaController::sendPreparedAlertMessageOverPortInStandby(const QString& type, const QList<QString>& sentences,
                                                               Port port, const QString& talker,
                                                               const QString& destination_sfi)
{
    if (isStandbyOutput(type))
        sendPreparedAlertMessageOverPort(type, sentences, port, talker, destination_sfi);
}

void NmeaController::sendAlertMessageOverUdpInStandby(const QString& type, const QList<QString>& sentences, Port port,
                                                      const QString& talker, const QString& destination_sfi)
{
    if (isStandbyOutput(type))
        sendAlertMessageOverUdp(type, sentences, port, talker, destination_sfi);
}

void NmeaController::sendProprietaryNmeaListInStandby(QString data, QString tag, QStringList destination_sfis)
{
    // Matched by text inside the serialized data, not by tag, so any data containing either word
    // passes.
    if (data.contains(QLatin1String("SystemInNormalOrStandbyMode")) || data.contains(QLatin1String("PollingTest")))
        sendProprietaryNmeaList(data, tag, destination_sfis);
}

// ---- output log

void NmeaController::logOutputMessageGroup(NmeaGroupInfo group)
{
    CommunicationsLogging* logging = CommunicationsLogging::instance();
    // Settings groups are never written to the output log, and nothing is logged while no logging
    // instance exists.
    if (group.isTypeInternal() || !logging)
        return;
    for (const QString& sentence : group.getNmeaMessages())
        logging->getOutputMessageLogger()->logMessageToFile(group.getPort(), sentence);
}
