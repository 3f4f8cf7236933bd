/*
 * Carries the traffic monitor's lines and the display's serial-port sentences between the junction
 * box and the display as properties of the run-time settings object. The junction box packs
 * monitor entries into one "|"-separated CommsData text and sends the display's port sentences as
 * CuPort1Out or CuPort3Out. The display packs its outgoing sentences into CuPortsIn and turns the
 * texts it receives back into lists and signals. The add calls fill buffers and the flush calls
 * send them, so a batch travels as one text. A table of source and target ports decides which
 * port's input is mirrored elsewhere.
 */
#include "communicationforwardingcontroller.h"

#include "settings/escommunicationinformation.h"
#include "settings/escommunicationssetup.h"
#include "system/systeminformation.h"

namespace {
constexpr int kUdpPort = 3;
constexpr int kHighestDisplayPort = 2;
constexpr int kHighestJunctionBoxPort = 3;
// The display's serial ports are watched as channels 4 to 6.
constexpr int kDisplayChannelOffset = 4;
constexpr int kDisplayPort1 = 4;
constexpr int kDisplayPort3 = 6;
// Values of the settings' data direction, data format and input-enabled fields as compared below;
// an input-enabled value of 0 means enabled.
constexpr int kOutputOnly = 0;
constexpr int kInputOnly = 1;
constexpr int kWholeSentences = 1;
constexpr int kInputEnabledYes = 0;
// Separates entries inside one property text, so a "|" inside a sentence would split it in two.
const QString kSeparator = QStringLiteral("|");
const QString kLineEnd = QStringLiteral("\r\n");

// Cuts the last count characters; shorter texts become empty.
QString withoutTail(const QString& text, int count)
{
    // For example, a count of 2 drops the CR LF of "$GPGGA,1*4F\r\n"; a count beyond the length
    // gives an empty text instead of a negative left().
    return text.left(qMax(0, text.length() - count));
}

// A whole sentence without line end and checksum star, "," written as "<".
QString wholeSentenceEncoded(const QString& sentence)
{
    // "$GPGGA,1,2*4F\r\n" loses its CR LF and then the character three from the end, the "*",
    // giving "$GPGGA<1<24F". The checksum digits stay, so the receiver can put the star back
    // before them.
    QString text = withoutTail(sentence, 2);
    if (text.length() >= 3)
        text.remove(text.length() - 3, 1);
    return text.replace(QLatin1Char(','), QLatin1Char('<'));
}
} // namespace

// The role is read once here, and most methods branch on these two flags.
CommunicationForwardingController::CommunicationForwardingController(QObject* parent)
    : QObject(parent)
    , m_junction_box(SystemInformation::instance().isSoftwareJB())
    , m_combined_unit(SystemInformation::instance().isCombinedUnit())
{
}

void CommunicationForwardingController::setCommunicationInformation(ESCommunicationInformation* information)
{
    // Every connection from the previous settings object to this one is dropped first, so two
    // objects never feed the same slots; nullptr only disconnects.
    if (m_information)
        disconnect(m_information, nullptr, this, nullptr);
    m_information = information;
    if (!information)
        return;
    // The display listens for the monitor text and for the two port outputs, which are its ports 0
    // and 2. The junction box listens only for CuPortsIn.
    if (!m_junction_box) {
        connect(information, &ESCommunicationInformation::CommsDataChanged, this,
                &CommunicationForwardingController::comsInformationChanged);
        connect(information, &ESCommunicationInformation::CuPort1OutChanged, this,
                [this](const QString& text) { processReceivedCuPortData(text, 0); });
        connect(information, &ESCommunicationInformation::CuPort3OutChanged, this,
                [this](const QString& text) { processReceivedCuPortData(text, 2); });
        return;
    }
    connect(information, &ESCommunicationInformation::CuPortsInChanged, this,
            [this](const QString& text) { processReceivedCuPortData(text, -1); });
}

void CommunicationForwardingController::setCommunicationSetup(ESCommunicationsSetup* setup)
{
    m_setup = setup;
}

// True when the monitor is on, its direction is not the excluded one, and its channel is this
// port. The junction box uses the port as the channel (0 to 3). The display adds 4, so port 1 is
// channel 5, and it never monitors in a combined unit.
bool CommunicationForwardingController::monitors(int port, int excluded_direction) const
{
    if (!m_information || port < 0)
        return false;
    int channel = port;
    if (m_junction_box) {
        if (port > kHighestJunctionBoxPort)
            return false;
    } else {
        if (m_combined_unit || port > kHighestDisplayPort)
            return false;
        channel = port + kDisplayChannelOffset;
    }
    return m_information->getCommsInfoOn() != 0 && m_information->getDataDirection() != excluded_direction
           && m_information->getChannelNumber() == channel;
}

// Output is shown unless the monitor watches input only; input, in the next method, unless it
// watches output only.
bool CommunicationForwardingController::sendOutputInformation(int port) const
{
    return monitors(port, kInputOnly);
}

bool CommunicationForwardingController::sendInputInformation(int port) const
{
    return monitors(port, kOutputOnly);
}

bool CommunicationForwardingController::wholeSentences() const
{
    return m_information && m_information->getDataFormat() == kWholeSentences;
}

void CommunicationForwardingController::sendProperty(const QString& name, const QString& value)
{
    if (!m_information)
        return;
    // Sets the named property and sends only that property to the other program, without an
    // acknowledgement request; the name must be Latin-1.
    m_information->setProperty(name.toLatin1().constData(), value);
    m_information->serializeSinglePropertyWithoutAckRequest(name);
}

void CommunicationForwardingController::addCommunicationInformation(QString text, int code, bool flush)
{
    if (m_junction_box) {
        // An entry is the encoded sentence or only its address field, without "$", followed by the
        // code. Code 2 turns "$GPGGA,1,2*4F\r\n" into "GPGGA<1<24F2", or "GPGGA2" when only the
        // address is sent. The receiver reads the code back from the last character only.
        QString entry = wholeSentences() ? wholeSentenceEncoded(text) : text.section(QLatin1Char(','), 0, 0);
        entry = entry.mid(1) + QString::number(code);
        if (!m_pending_monitor_text.isEmpty())
            m_pending_monitor_text += kSeparator;
        m_pending_monitor_text += entry;
    } else {
        // The display keeps lines and codes in two lists of equal length; a whole sentence keeps
        // its checksum but loses its CR LF.
        m_pending_monitor_lines.append(wholeSentences() ? withoutTail(text, 2)
                                                        : text.section(QLatin1Char(','), 0, 0));
        m_pending_monitor_codes.append(code);
    }
    if (flush)
        flushInformationBuffer();
}

void CommunicationForwardingController::addCommunicationInformation(QList<QString> texts, int code, bool flush)
{
    for (const QString& text : texts)
        addCommunicationInformation(text, code, false);
    if (flush)
        flushInformationBuffer();
}

void CommunicationForwardingController::flushInformationBuffer()
{
    if (m_junction_box) {
        if (m_pending_monitor_text.isEmpty())
            return;
        // The buffer is cleared before sending, so entries added while the property is handled
        // start a new batch.
        const QString text = m_pending_monitor_text;
        m_pending_monitor_text.clear();
        sendProperty(QStringLiteral("CommsData"), text);
        return;
    }
    if (m_pending_monitor_lines.isEmpty())
        return;
    const QList<QString> lines = m_pending_monitor_lines;
    const QList<int> codes = m_pending_monitor_codes;
    m_pending_monitor_lines.clear();
    m_pending_monitor_codes.clear();
    emit comsInformationReceived(lines, codes);
}

void CommunicationForwardingController::comsInformationChanged(QString text)
{
    QList<QString> lines;
    QList<int> codes;
    const bool whole = wholeSentences();
    // Reverses the junction box's packing: the last character is the code, the rest gets its "$"
    // back. In whole-sentence format the star returns before the two checksum digits and "<"
    // becomes ",". "GPGGA<1<24F2" becomes "$GPGGA,1,2*4F" with code 2.
    for (const QString& entry : text.split(kSeparator, Qt::SkipEmptyParts)) {
        codes.append(entry.right(1).toInt());
        QString line = QLatin1Char('$') + entry.left(entry.length() - 1);
        if (whole) {
            line.insert(qMax(1, line.length() - 2), QLatin1Char('*'));
            line.replace(QLatin1Char('<'), QLatin1Char(','));
        }
        lines.append(line);
    }
    emit comsInformationReceived(lines, codes);
}

QString CommunicationForwardingController::relayEncoded(const QString& sentence)
{
    return wholeSentenceEncoded(sentence).mid(1);
}

QString CommunicationForwardingController::relayDecoded(const QString& entry)
{
    // An empty entry gives "$*\r\n".
    QString sentence = QLatin1Char('$') + QString(entry).replace(QLatin1Char('<'), QLatin1Char(','));
    sentence.insert(qMax(1, sentence.length() - 2), QLatin1Char('*'));
    return sentence + kLineEnd;
}

QString* CommunicationForwardingController::cuPortOutBuffer(int port)
{
    // The display collects every port in one CuPortsIn buffer. The junction box has a buffer only
    // for ports 4 and 6, so only those two reach the output choice in flushCuPortBuffer.
    if (!m_junction_box)
        return &m_display_port_buffer;
    if (port == kDisplayPort1)
        return &m_cu_port1_buffer;
    if (port == kDisplayPort3)
        return &m_cu_port3_buffer;
    return nullptr;
}

void CommunicationForwardingController::addCuPortMessage(QString sentence, int port, bool flush)
{
    // UDP sentences are never relayed, and a port without a buffer drops the sentence.
    if (port == kUdpPort)
        return;
    QString* buffer = cuPortOutBuffer(port);
    if (!buffer)
        return;
    if (!buffer->isEmpty())
        *buffer += kSeparator;
    *buffer += relayEncoded(sentence);
    if (flush)
        flushCuPortBuffer(port);
}

void CommunicationForwardingController::addCuPortMessages(QStringList sentences, int port, bool flush)
{
    for (const QString& sentence : sentences)
        addCuPortMessage(sentence, port, false);
    if (flush)
        flushCuPortBuffer(port);
}

void CommunicationForwardingController::flushCuPortBuffer(int port)
{
    QString* buffer = cuPortOutBuffer(port);
    if (!buffer || buffer->isEmpty())
        return;
    const QString text = *buffer;
    buffer->clear();
    if (!m_junction_box)
        sendProperty(QStringLiteral("CuPortsIn"), text);
    else
        sendProperty(port == kDisplayPort1 ? QStringLiteral("CuPort1Out") : QStringLiteral("CuPort3Out"), text);
}

void CommunicationForwardingController::processReceivedCuPortData(QString text, int port)
{
    // An empty text carries no sentence (the value every start-up announces).
    if (text.isEmpty())
        return;
    QStringList sentences;
    // The display writes what it decodes to a serial port: an empty entry
    // would go out as a bare "$*".
    const auto parts = m_junction_box ? Qt::KeepEmptyParts : Qt::SkipEmptyParts;
    for (const QString& entry : text.split(kSeparator, parts))
        sentences.append(relayDecoded(entry));
    // The junction box hands on even an empty list as input from the display. The display emits
    // for its port 0 or 2 only when a sentence is left.
    if (m_junction_box) {
        emit cuPortInMessagesReceived(sentences);
        return;
    }
    if (!sentences.isEmpty())
        emit cuPortOutMessagesToSend(sentences, port);
}

void CommunicationForwardingController::setReflectPort(int source, int target, bool on)
{
    // A source has at most one target: an existing entry goes first and is added again only when
    // on, which keeps the two lists index-aligned.
    const int at = m_reflection_sources.indexOf(source);
    if (at >= 0) {
        m_reflection_sources.removeAt(at);
        m_reflection_targets.removeAt(at);
    }
    if (!on)
        return;
    m_reflection_sources.append(source);
    m_reflection_targets.append(target);
}

bool CommunicationForwardingController::reflectPort(int port) const
{
    // In a combined unit the first serial port's mirror takes every port's input.
    if (m_combined_unit)
        return m_reflection_sources.contains(0);
    return m_reflection_sources.contains(port);
}

int CommunicationForwardingController::reflectToPort(int port) const
{
    // In a combined unit every port mirrors to port 0, and only when port 0 is a source. Otherwise
    // the result is the stored target, or -1 for a port that is not a source.
    if (m_combined_unit)
        return reflectPort(port) ? 0 : -1;
    const int at = m_reflection_sources.indexOf(port);
    return at >= 0 ? m_reflection_targets.at(at) : -1;
}

bool CommunicationForwardingController::additionalPortInputEnabled(int kind) const
{
    if (!m_setup || kind < 0)
        return false;
    // The kind indexes this list: 0 to 2 are the NMEA ports, 3 the UDP port, 4 to 6 the additional
    // ports. A larger kind or a missing setup gives false.
    const QList<ESPortSetup*> ports{m_setup->getNmeaPort1Setup(),           m_setup->getNmeaPort2Setup(),
                                    m_setup->getNmeaPort3Setup(),           m_setup->getUdpPortSetup(),
                                    m_setup->getAdditionalNmeaPort1Setup(), m_setup->getAdditionalNmeaPort2Setup(),
                                    m_setup->getAdditionalNmeaPort3Setup()};
    return kind < ports.size() && ports.at(kind) && ports.at(kind)->getInputEnabled() == kInputEnabledYes;
}
