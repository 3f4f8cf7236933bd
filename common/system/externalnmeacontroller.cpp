/*
 * Takes each group of received NMEA sentences and mirrors it to a reflection port. It then cleans,
 * validates and parses every sentence, reports heartbeats, and hands the messages to the handler
 * for their talker and type. Every outcome goes to the forwarding controller's traffic monitor and
 * the input log, and the monitor buffer is flushed once per group. On the junction box, handlers
 * marked for it relay sentences between the display and the outside instead. The send helpers only
 * wrap sentences into groups for the caller to emit.
 */
#include "externalnmeacontroller.h"

#include "alerts/heartbeatreceiver.h"
#include "alerts/responsibilityownerheartbeatmonitor.h"
#include "logging/communicationslogging.h"
#include "logging/inputerrorlogger.h"
#include "logging/messagelogger.h"
#include "net/errorlogger.h"
#include "nmea/nmeabasefactory.h"
#include "nmea/nmeahandler.h"
#include "nmea/nmeahandlercontainer.h"
#include "nmea/nmeamessage.h"
#include "settings/listofsfisonnetwork.h"
#include "settings/tmpportssetupadapter.h"
#include "system/communicationforwardingcontroller.h"
#include "system/serialsensorcommunication.h"
#include "system/systeminformation.h"

#include <memory>

namespace {
const QLatin1String kLineEnd("\r\n");
const QString kProprietaryTalker = QString::fromLatin1(NmeaMessage::ProprietaryTalker);
constexpr int kStandardAddressLength = 5;
} // namespace

ExternalNmeaController::ExternalNmeaController(QObject* parent)
    : QObject(parent)
    , m_handler_lookup([](const QString& talker, const QString& type) {
        return NmeaHandlerContainer::instance()->getHandler(talker, type);
    })
    , m_junction_box(SystemInformation::instance().isSoftwareJB())
{
}

void ExternalNmeaController::setComsForwardingController(CommunicationForwardingController* controller)
{
    m_forwarding = controller;
}

void ExternalNmeaController::setSerialSensorCom(SerialSensorCommunication* sensor)
{
    m_serial_sensor = sensor;
}

void ExternalNmeaController::setHandlerLookup(HandlerLookup lookup)
{
    m_handler_lookup = std::move(lookup);
}

NmeaHandler* ExternalNmeaController::handlerFor(const QString& talker, const QString& type) const
{
    return m_handler_lookup ? m_handler_lookup(talker, type) : nullptr;
}

NmeaGroupInfo ExternalNmeaController::sendNmeaMessageOfTypeOverPort(QString type, Port port, QString talker)
{
    // An empty talker becomes the first two characters of this unit's external SFI.
    if (talker.isEmpty())
        talker = ListOfSfisOnNetwork::instance()->getExternalLocalSfi().left(2);
    QStringList sentences;
    std::unique_ptr<NmeaMessage> message(NmeaBaseFactory::createInstance(talker, type));
    // A message is prepared only when the factory knows its type and a handler exists; otherwise
    // the group carries no sentence.
    NmeaHandler* handler = message ? handlerFor(talker, type) : nullptr;
    if (handler) {
        handler->prepareMessageForSending(message.get());
        sentences.append(message->getCompleteMessage());
    }
    return NmeaGroupInfo(QString(), QStringList(), sentences, port, Other_Message);
}

NmeaGroupInfo ExternalNmeaController::sendPreparedNmeaMessageOverPort(QString sentence, Port port, QString)
{
    return NmeaGroupInfo(QString(), QStringList(), QStringList{sentence}, port, Other_Message);
}

void ExternalNmeaController::handleReceivedNmeaList(NmeaGroupInfo group)
{
    // Reflection uses the raw sentences before any cleanup or check, so faulty ones are mirrored
    // too.
    reflect(group);
    QList<ParsedSentence> parsed;
    bool faulty = false;
    for (const QString& raw : group.getNmeaMessages()) {
        const QString text = cleanedUp(raw);
        if (NmeaMessage* message = parse(text, group, faulty)) {
            parsed.append({message, text});
            reportHeartbeat(message, group);
        }
    }
    // One faulty sentence stops dispatch of the whole group, although heartbeats were already
    // reported. Sentences dropped without a fault, such as an unknown address or one the serial
    // sensor consumed, do not stop it.
    if (!faulty) {
        for (const ParsedSentence& sentence : qAsConst(parsed))
            dispatch(sentence, group);
    }
    if (m_forwarding)
        m_forwarding->flushInformationBuffer();
    // The messages are owned here and freed whether dispatched or not.
    for (const ParsedSentence& sentence : qAsConst(parsed))
        delete sentence.message;
}

void ExternalNmeaController::reflect(const NmeaGroupInfo& group)
{
    if (!m_forwarding || !m_forwarding->reflectPort(group.getPort()))
        return;
    const Port target = Port(m_forwarding->reflectToPort(group.getPort()));
    for (const QString& sentence : group.getNmeaMessages())
        emit nmeaGroupReadyToBeSentOverSerialPort(sendPreparedNmeaMessageOverPort(sentence, target, QString()));
}

QString ExternalNmeaController::cleanedUp(QString sentence)
{
    // Drops anything before a second "$", so "$GP$GPGGA,..." keeps "$GPGGA,...". Then drops
    // anything between the two checksum digits and CR LF, so "*4FXY\r\n" becomes "*4F\r\n".
    const int dollar = sentence.indexOf(QLatin1Char('$'), 1);
    if (dollar > 0)
        sentence.remove(0, dollar);
    const int star = sentence.indexOf(QLatin1Char('*'));
    if (star >= 0) {
        const int end = sentence.indexOf(kLineEnd, star);
        const int noise = star + 3;
        if (end > noise)
            sentence.remove(noise, end - noise);
    }
    return sentence;
}

NmeaMessage* ExternalNmeaController::parse(const QString& text, const NmeaGroupInfo& group, bool& faulty)
{
    const Port port = group.getPort();
    const int error = NmeaMessage::validateMessage(text);
    if (error != NmeaNoError) {
        countFault(error, port, text);
        faulty = true;
        return nullptr;
    }
    // The part before "*" goes past the serial sensor and then loses its "$". An empty result
    // means the sensor consumed it, which is no fault.
    const QString covered = passThroughSerialSensor(text.left(text.indexOf(QLatin1Char('*'))), text, port).mid(1);
    if (covered.isEmpty())
        return nullptr;
    const int comma = covered.indexOf(QLatin1Char(','));
    const QString address = comma < 0 ? covered : covered.left(comma);
    QString talker;
    QString type;
    // A proprietary address keeps the rest as its type. A five-character address splits 2+3,
    // "GPGGA" into GP and GGA. Any other address is dropped without a monitor entry.
    if (address.startsWith(kProprietaryTalker)) {
        talker = kProprietaryTalker;
        type = address.mid(kProprietaryTalker.length());
    } else if (address.length() == kStandardAddressLength) {
        talker = address.left(2);
        type = address.right(3);
    } else {
        return nullptr;
    }
    NmeaMessage* message = NmeaBaseFactory::createInstance(talker, type);
    if (!message) {
        // An unknown type is monitored as not handled but is no fault.
        monitor(text, NotHandled, port);
        return nullptr;
    }
    const int parse_error = message->deserializeParameters(comma < 0 ? QString() : covered.mid(comma + 1));
    if (parse_error != NmeaNoError) {
        delete message;
        countFault(parse_error, port, text);
        faulty = true;
        return nullptr;
    }
    // The message records the group's port name, sender SFI and clusters.
    message->setSource_channel(group.portName());
    message->setSource_sfi(group.getSource_sfi());
    message->setDestinationCluster(group.getDestinationCluster());
    message->setSourceCluster(group.getSourceCluster());
    return message;
}

QString ExternalNmeaController::passThroughSerialSensor(const QString& sentence, const QString& text, Port port)
{
    // Only the sensor's own port goes through it. Its further-processing text replaces the
    // sentence; otherwise the sentence ends here, monitored with the sensor's status and logged.
    if (!m_serial_sensor || m_serial_sensor->port() != int(port))
        return sentence;
    m_serial_sensor->processMessage(sentence);
    if (m_serial_sensor->isFurtherProcessingNeeded())
        return m_serial_sensor->messageForFurtherProcessing();
    monitor(text, m_serial_sensor->processedMessageStatus(), port);
    logInput(port, text);
    return QString();
}

void ExternalNmeaController::countFault(int error, Port port, const QString& text)
{
    ErrorLogger::instance()->increaseNmeaTotalOfTypeOverPort(NmeaErrorType(error), port);
    if (CommunicationsLogging* logging = CommunicationsLogging::instance())
        logging->getInputErrorLogger()->logNmeaMessageErrorToFile(NmeaErrorType(error), port, text);
    monitor(text, Faulty, port);
}

void ExternalNmeaController::reportHeartbeat(const NmeaMessage* message, const NmeaGroupInfo& group)
{
    if (message->getType() != QLatin1String("HBT"))
        return;
    const QString channel = message->source_channel();
    // Heartbeats from the serial channels are credited to the channel name, all others to the
    // sending SFI.
    const bool serial = channel == QLatin1String("Serial_1") || channel == QLatin1String("Serial_2");
    ResponsibilityOwnerHeartbeatMonitor::getHertbeatReceiver()->heartbeatReceived(
        message->getId(), serial ? channel : group.getSource_sfi());
}

void ExternalNmeaController::dispatch(const ParsedSentence& parsed, const NmeaGroupInfo& group)
{
    const Port port = group.getPort();
    NmeaHandler* handler = handlerFor(parsed.message->getId(), parsed.message->getType());
    if (!handler) {
        monitor(parsed.text, NotHandled, port);
        // Only the display logs an unhandled sentence.
        if (!m_junction_box)
            logInput(port, parsed.text);
        return;
    }
    if (m_junction_box && junctionBoxRelayOrRefuse(handler, parsed, group))
        return;
    handler->handleReceivedMessage(parsed.message);
    monitor(parsed.text, handler->isDataValid() ? Handled : HandledDataInvalid, port);
    logInput(port, parsed.text);
}

bool ExternalNmeaController::junctionBoxRelayOrRefuse(NmeaHandler* handler, const ParsedSentence& parsed,
                                                      const NmeaGroupInfo& group)
{
    const Port port = group.getPort();
    TmpPortsSetupAdapter* ports = NmeaHandler::getPortsSetupAdapter();
    const bool proprietary = parsed.text.startsWith(QLatin1Char('$') + kProprietaryTalker);
    // A non-proprietary type disabled for receiving at this port is refused: it is monitored as
    // not handled and not logged.
    if (ports && !proprietary && !ports->isMessageReceivingEnabledAtPort(parsed.message->getType(), port)) {
        monitor(parsed.text, NotHandled, port);
        return true;
    }
    if (!handler->forwardToAndFromCu())
        return false;
    // The transport takes the display's SFI from the internal link only.
    const QString display = ListOfSfisOnNetwork::instance()->get_CU_COMPACT_Linux_InternalSfi();
    // The relayed text is serialized again from the message, not taken from the received text.
    const QString complete = parsed.message->getCompleteMessage();
    // A sentence from the display goes to the external interfaces without a monitor entry; one
    // from a serial port goes to the connected devices.
    if (!display.isEmpty() && group.getSource_sfi() == display) {
        handler->forwardMessageToExternalInterfaces(complete);
    } else if (port == UDP) {
        // Everyone on the ship's network has heard it already, the sender
        // too: only this unit's display, which does not listen there, gets it.
        monitor(parsed.text, Handled, port);
        if (!display.isEmpty())
            emit nmeaGroupReadyToBeSentOverUdp(sendPreparedNmeaMessageOverPort(complete, UDP, QString()), true,
                                               QStringList{display});
    } else {
        monitor(parsed.text, Handled, port);
        handler->forwardMessageToConnectedDevices(complete);
    }
    // A relayed sentence is always logged, and true ends its handling.
    logInput(port, parsed.text);
    return true;
}

void ExternalNmeaController::monitor(const QString& text, int code, Port port)
{
    // Entries wait unflushed until handleReceivedNmeaList flushes them at the group's end.
    if (m_forwarding && m_forwarding->sendInputInformation(port))
        m_forwarding->addCommunicationInformation(text, code, false);
}

void ExternalNmeaController::logInput(Port port, const QString& text)
{
    if (CommunicationsLogging* logging = CommunicationsLogging::instance())
        logging->getInputMessageLogger()->logMessageToFile(port, text);
}
