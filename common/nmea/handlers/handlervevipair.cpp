/*
 * Runs both ends of pairing over UDP. On a junction box, handleReceivedMessage checks a PAIR
 * request addressed to one of its SFIs, marks the sender connected or disconnected, acknowledges
 * with SFIACK and, for a pairing, queues the whole setup. On a display, pairedSfiChanged starts
 * timed pair and unpair sequences that repeat until an acknowledgement arrives or ten sends are
 * made. sendSinglePairMessage sends one request with no sequence. All timers are created on both
 * kinds of unit, but the sequence timers are connected only on a display.
 */
#include "handlervevipair.h"

#include "net/throttledlog.h"
#include "nmea/nmeahandlercontainer.h"
#include "nmea/nmeamessage.h"
#include "nmea/sendercheck.h"
#include "nmea/sentencetext.h"
#include "settings/cu_r210_setup.h"
#include "settings/esdataclass.h"
#include "settings/eslocalsetup.h"
#include "settings/essetup.h"
#include "settings/listofsfisonnetwork.h"
#include "system/systeminformation.h"

#include <QTimer>

namespace
{
const int kSequenceStepMs = 1000;
// With 1000 ms steps, a sequence that is never acknowledged ends after ten sends, about ten
// seconds.
const int kSequenceLength = 10;
const QString kPair = QStringLiteral("P");
const QString kUnpair = QStringLiteral("U");
} // namespace

HandlerVeviPair::HandlerVeviPair(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("PAIR"), false, parent, true, false, false)
    , m_junction_box(SystemInformation::instance().isSoftwareJB())
    , m_pair_timer(new QTimer(this))
    , m_unpair_timer(new QTimer(this))
    , m_setup_spacing_timer(new QTimer(this))
{
    addPort(UDP);
    m_setup_spacing_timer->setObjectName(QStringLiteral("wholeSetupSpacing"));
    m_setup_spacing_timer->setSingleShot(true);
    m_setup_spacing_timer->setInterval(kWholeSetupSpacingMs);
    connect(m_setup_spacing_timer, &QTimer::timeout, this, &HandlerVeviPair::sendWaitingSetups);
    m_pair_timer->setObjectName(QStringLiteral("pairSequence"));
    m_unpair_timer->setObjectName(QStringLiteral("unpairSequence"));
    m_pair_timer->setSingleShot(true);
    m_pair_timer->setInterval(kSequenceStepMs);
    m_unpair_timer->setSingleShot(true);
    m_unpair_timer->setInterval(kSequenceStepMs);
    // A junction box returns here, leaving its sequence timers unconnected, so they never send.
    if (m_junction_box)
        return;
    connect(m_pair_timer, &QTimer::timeout, this, &HandlerVeviPair::sendPairMessage);
    connect(m_unpair_timer, &QTimer::timeout, this, &HandlerVeviPair::sendUnpairMessage);
    // Sequences only for a display that is a unit of its own; a display
    // sharing the unit with its junction box pairs through single requests.
    const SystemInformation& system = SystemInformation::instance();
    // Windows builds follow the paired SFI even when the unit is combined.
    if (!system.isCombinedUnit() || system.isWindows())
        connect(displaySetup(), &CU_R210_Setup::PairedSFIChanged, this, &HandlerVeviPair::pairedSfiChanged);
}

CU_R210_Setup* HandlerVeviPair::displaySetup()
{
    return ESDataClass::instance()->getESLocalSetup()->getDisplaySetup();
}

QString HandlerVeviPair::pairText(const QString& source, const QString& destination, const QString& devices)
{
    return SentenceText::compose(
        QString::fromLatin1(NmeaMessage::ProprietaryTalker), QStringLiteral("PAIR"), { source, destination, devices });
}

void HandlerVeviPair::handleReceivedMessage(NmeaMessage* message)
{
    if (!message || !m_junction_box)
        return;
    ListOfSfisOnNetwork* sfis = ListOfSfisOnNetwork::instance();
    // The display addresses its requests to the junction box's internal SFI,
    // displays elsewhere on the network to its external one.
    const QString destination = SentenceText::fieldText(message, "DestinationSfi");
    // An empty destination is refused even if one of the local SFIs is empty.
    if (destination.isEmpty()
        || (destination != sfis->getExternalLocalSfi() && destination != sfis->getInternalLocalSfi()))
        return;
    const QString source = SentenceText::fieldText(message, "SourceSfi");
    const QString devices = SentenceText::fieldText(message, "PairDevices");
    // The log object is static, so one throttle is shared by all refusals.
    if (!ListOfSfisOnNetwork::isSfiText(source)) {
        static ThrottledLog refused;
        refused.write("PAIR refused, not an SFI: " + source);
        return;
    }
    // A request that does not pass SenderCheck::isFrom for the SFI it claims is dropped unlogged.
    if (!SenderCheck::isFrom(message, source))
        return;
    // Any unit on the ship's network may ask as often as it likes.
    static ThrottledLog log;
    log.write("PAIR: " + devices + " ; SFI: " + source);
    // Any devices text other than "P" counts as unpairing, whether "U" or not. A pairing that
    // connectSfi refuses gets no acknowledgement and no setup.
    if (devices != kPair)
        sfis->disconnectSfi(source);
    else if (!sfis->connectSfi(source))
        return;

    // Answered from the SFI the request was addressed to, which is the one
    // the requester waits for.
    const QString ack = SentenceText::compose(QString::fromLatin1(NmeaMessage::ProprietaryTalker),
        QStringLiteral("SFIACK"), { destination, source, QStringLiteral("PAIR"), devices });
    // Without an SFIACK handler in the registry the acknowledgement is skipped, but the setup
    // still follows.
    if (NmeaHandler* acknowledgements = NmeaHandlerContainer::registryOf(this)->getHandler(
            QString::fromLatin1(NmeaMessage::ProprietaryTalker), QStringLiteral("SFIACK")))
        acknowledgements->sendPreparedMessage(ack);

    // Only a pairing triggers the setup; an unpairing is only acknowledged.
    if (devices == kPair)
        sendWholeSetupTo(source);
}

void HandlerVeviPair::sendWholeSetupTo(const QString& sfi)
{
    // The unit's own display gets its setup at once, each time it asks.
    if (sfi == ListOfSfisOnNetwork::instance()->get_CU_COMPACT_Linux_InternalSfi()) {
        ESDataClass::instance()->getESSetup()->serializePropertiesForCommunication({ sfi });
        return;
    }
    // Each whole setup is some two thousand sentences: requests from the
    // network are answered together, at most once a spacing.
    if (!m_waiting_for_setup.contains(sfi))
        m_waiting_for_setup.append(sfi);
    // With the spacing timer idle, the queue goes out at once; while the timer runs, the SFI waits
    // for its timeout. For example, requests at 0 s and 3 s: the first is sent at once, the second
    // goes with any others at 10 s.
    if (!m_setup_spacing_timer->isActive())
        sendWaitingSetups();
}

void HandlerVeviPair::sendWaitingSetups()
{
    QStringList destinations;
    const QStringList connected = ListOfSfisOnNetwork::instance()->getListOfConnectedSfis();
    for (const QString& sfi : qAsConst(m_waiting_for_setup)) {
        // An SFI that has disconnected since it asked is dropped from the batch.
        if (connected.contains(sfi))
            destinations.append(sfi);
    }
    m_waiting_for_setup.clear();
    // An empty batch leaves the timer stopped, so the next request is served at once.
    if (destinations.isEmpty())
        return;
    ESDataClass::instance()->getESSetup()->serializePropertiesForCommunication(destinations);
    // The timer is restarted only after a send, so batches are at least kWholeSetupSpacingMs
    // apart.
    m_setup_spacing_timer->start();
}

void HandlerVeviPair::sendSinglePairMessage()
{
    ESDataClass::instance()->resetSetupTimestamps();
    CU_R210_Setup* display = displaySetup();
    const QString text = pairText(display->getLocalSFI(), display->getPairedSFI(), kPair);
    emit aboutToSendPairMsg();
    sendPreparedMessage(text);
}

void HandlerVeviPair::ackPairedReceived()
{
    // The next sequence step sees the flag, ends the sequence and clears the flag again.
    m_pair_acknowledged = true;
    m_pair_send_count = 0;
}

void HandlerVeviPair::ackUnpairedReceived()
{
    m_unpair_acknowledged = true;
    m_unpair_send_count = 0;
}

void HandlerVeviPair::pairedSfiChanged()
{
    // Both sequences are stopped and reset before they are rebuilt, so a change in mid-sequence
    // starts again from count 0.
    m_pair_timer->stop();
    m_unpair_timer->stop();
    m_pair_acknowledged = false;
    m_unpair_acknowledged = false;
    m_pair_send_count = 0;
    m_unpair_send_count = 0;
    CU_R210_Setup* display = displaySetup();
    const QString local = display->getLocalSFI();
    const QString previous = display->getPreviousPairedSFI();
    const QString current = display->getPairedSFI();
    // An unchanged paired SFI skips unpairing and only sends the pairing again, as when DEVSTART
    // re-emits the same SFI.
    if (current != previous) {
        m_unpair_text = pairText(local, previous, kUnpair);
        sendUnpairMessage();
    }
    m_pair_text = pairText(local, current, kPair);
    // The stamps are reset before the first pair send, so the setup that answers is taken whole.
    ESDataClass::instance()->resetSetupTimestamps();
    sendPairMessage();
}

void HandlerVeviPair::sendPairMessage()
{
    // For example, calls 1 to 10 each send and arm the 1000 ms timer. The eleventh call finds the
    // count at 10, ends the sequence and resets it.
    if (m_pair_acknowledged || m_pair_send_count >= kSequenceLength) {
        m_pair_acknowledged = false;
        m_pair_send_count = 0;
        return;
    }
    ++m_pair_send_count;
    emit aboutToSendPairMsg();
    sendPreparedMessage(m_pair_text);
    m_pair_timer->start();
}

void HandlerVeviPair::sendUnpairMessage()
{
    if (m_unpair_acknowledged || m_unpair_send_count >= kSequenceLength) {
        m_unpair_acknowledged = false;
        m_unpair_send_count = 0;
        return;
    }
    // Unlike the pair step, no aboutToSendPairMsg is emitted.
    ++m_unpair_send_count;
    sendPreparedMessage(m_unpair_text);
    m_unpair_timer->start();
}
