/*
 * Joins multicast groups and prints what arrives there. Each sentence datagram is read from its
 * socket, filtered first on its raw bytes and then by formatter, and printed as one line with its
 * label and source SFI. Image datagrams are fed to a BinaryInputBuffer, and the images it finishes
 * are counted by type. A one-second timer, started by listenToImages, prints those counts and
 * resets them. setSentenceDevice and setSentenceFilter should be called before listenToSentences,
 * because the device is chosen when a group is joined and the filter applies only to datagrams
 * read after it is set.
 */
#include "multicastlistener.h"

#include "net/binaryimageheader.h"
#include "net/binaryinputbuffer.h"
#include "net/datagram.h"
#include "net/udpparserclass.h"

#include <QNetworkDatagram>
#include <QTime>
#include <QTimer>
#include <QUdpSocket>

namespace
{
const int kSummaryMs = 1000;
// The image buffer's ageing tick: an image left unfinished for a few is dropped.
const int kImageTickMs = 1000;
// Room for a second of a busy network while the output is written.
const int kReceiveBufferBytes = 8 * 1024 * 1024;
// Read per turn of the event loop, so that a flood does not stop the summary.
const int kDatagramsPerTurn = 256;
// Senders whose images are reassembled; more than a unit ever has.
const int kMaxSenders = 64;

// Received text is shown, never interpreted by the terminal.
QString printable(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text)
        shown += (c.unicode() >= 0x20 && c.unicode() < 0x7F) ? c : QLatin1Char('.');
    return shown;
}
} // namespace

MulticastListener::MulticastListener(const QNetworkInterface& loopback, std::FILE* out, QObject* parent)
    : QObject(parent)
    , m_loopback(loopback)
    , m_out(out)
    , m_summaryTimer(new QTimer(this))
{
    m_summaryTimer->setInterval(kSummaryMs);
    connect(m_summaryTimer, &QTimer::timeout, this, &MulticastListener::printSummary);
}

MulticastListener::~MulticastListener()
{
    // m_images is created only by listenToImages; when no image group was joined it is still null,
    // and deleting null does nothing.
    delete m_images;
}

QUdpSocket* MulticastListener::joinedSocket(const LoopbackEndpoint& group, const QNetworkInterface& device, QString* error)
{
    auto* socket = new QUdpSocket(this);
    // Bound to the group itself: only that group's datagrams arrive.
    const bool bound
        = socket->bind(group.address(), group.port(), QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
    // A loopback address is only bound, not joined; a group is joined on the given device, and a
    // failed bind skips the join.
    const bool joined = bound && (!group.isMulticast() || socket->joinMulticastGroup(group.address(), device));
    if (!joined) {
        *error = group.toString() + QStringLiteral(": ") + socket->errorString();
        // The half-set-up socket is dropped so a failed group leaves nothing listening; the caller
        // gets nullptr with *error set.
        delete socket;
        return nullptr;
    }
    // The larger receive buffer is requested only after a successful join, and its result is not
    // checked.
    socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, kReceiveBufferBytes);
    return socket;
}

bool MulticastListener::listenToSentences(const QString& label, const LoopbackEndpoint& group, QString* error)
{
    for (QUdpSocket* socket : qAsConst(m_sentenceSockets)) {
        if (m_groups.value(socket) == group) {
            m_labels[socket] += QLatin1Char('+') + label;
            return true;
        }
    }
    // The device is picked at this moment, so setSentenceDevice must come before this call to take
    // effect.
    QUdpSocket* socket = joinedSocket(group, m_sentenceDevice.isValid() ? m_sentenceDevice : m_loopback, error);
    if (!socket)
        return false;
    m_sentenceSockets << socket;
    m_labels.insert(socket, label);
    m_groups.insert(socket, group);
    // The socket is captured so that each readyRead reads the socket that fired it, under its own
    // label.
    connect(socket, &QUdpSocket::readyRead, this, [this, socket] { readSentences(socket); });
    return true;
}

bool MulticastListener::listenToImages(const LoopbackEndpoint& group, QString* error)
{
    m_imageSocket = joinedSocket(group, m_loopback, error);
    if (!m_imageSocket)
        return false;
    m_images = new BinaryInputBuffer(kImageTickMs);
    // m_senders serves as the SFI provider; its connectedSfis is the list that readImages fills.
    m_images->setSfiProvider(&m_senders);
    connect(m_images, &BinaryInputBuffer::useBinaryMessage, this,
        [this](const QByteArray&, const QString& info, int) { imageReceived(info); });
    connect(m_imageSocket, &QUdpSocket::readyRead, this, &MulticastListener::readImages);
    // Summaries start only once the image group is joined; a listener without one prints no
    // summary lines.
    m_summaryTimer->start();
    return true;
}

void MulticastListener::readSentences(QUdpSocket* socket)
{
    const QString label = m_labels.value(socket);
    // At most kDatagramsPerTurn are read per call so the summary timer can still fire under a
    // flood; the rest stay queued on the socket.
    for (int n = 0; n < kDatagramsPerTurn && socket->hasPendingDatagrams(); ++n) {
        const QByteArray data = socket->receiveDatagram().data();
        // Datagrams whose bytes hold none of the filtered names are dropped before any parsing.
        if (!mayHoldShownSentence(data))
            continue;
        const QString source = UdpParserClass::getSourceSFITag(data);
        const QStringList sentences = Datagram(data, {}).getList();
        // A datagram that yields no sentences is reported with its size and printable text instead
        // of being skipped silently.
        if (sentences.isEmpty()) {
            print(label + QStringLiteral(" unreadable datagram (") + QString::number(data.size())
                + QStringLiteral(" bytes): ") + printable(UdpParserClass::datagramText(data)));
            continue;
        }
        for (const QString& sentence : sentences) {
            if (isShown(sentence))
                print(sentenceLine(label, source, sentence));
        }
    }
}

void MulticastListener::readImages()
{
    for (int n = 0; n < kDatagramsPerTurn && m_imageSocket->hasPendingDatagrams(); ++n) {
        const QByteArray data = m_imageSocket->receiveDatagram().data();
        // Every image datagram is counted, whether or not it completes an image.
        ++m_datagramCount;
        const QString source = BinaryImageHeader::getSourceSFIFromHeader(data);
        // Sources are remembered up to kMaxSenders; a 65th new SFI is not added, though its
        // datagram still goes to the buffer.
        if (!m_senders.seen.contains(source) && m_senders.seen.size() < kMaxSenders)
            m_senders.seen << source;
        m_images->add(data);
    }
}

void MulticastListener::imageReceived(const QString& info)
{
    ++m_imageCount;
    ++m_typeCounts[imageType(info)];
}

void MulticastListener::printSummary()
{
    print(summaryLine(m_imageCount, m_datagramCount, m_typeCounts));
    // The counts reset after each line, so every summary covers one interval, e.g. "IMAGES 3
    // images, 40 datagrams, types: Ech=3".
    m_imageCount = 0;
    m_datagramCount = 0;
    m_typeCounts.clear();
}

void MulticastListener::setSentenceFilter(const QStringList& formatters)
{
    m_formatters = formatters;
    // Latin-1 copies of the names are kept for the raw byte search in mayHoldShownSentence.
    m_formatterBytes.clear();
    for (const QString& name : formatters)
        m_formatterBytes << name.toLatin1();
}

// A cheap look at the raw bytes first: under a flood most datagrams are not shown.
bool MulticastListener::mayHoldShownSentence(const QByteArray& data) const
{
    if (m_formatterBytes.isEmpty())
        return true;
    for (const QByteArray& name : m_formatterBytes) {
        // A name found anywhere in the bytes passes, even inside a field or the TAG block; isShown
        // makes the real check after parsing.
        if (data.contains(name))
            return true;
    }
    return false;
}

bool MulticastListener::isShown(const QString& sentence) const
{
    if (m_formatters.isEmpty())
        return true;
    // A proprietary sentence is named by its whole address ("PZRWDPT").
    const QString address = sentence.mid(1).section(QLatin1Char(','), 0, 0);
    // Either name may match: for "$SDDPT,1.2,0.0*hh" the formatter is "DPT" and the address
    // "SDDPT"; for "$PZRWDPT,..." the address is "PZRWDPT".
    return m_formatters.contains(formatter(sentence)) || m_formatters.contains(address);
}

QString MulticastListener::formatter(const QString& sentence)
{
    // The position is fixed after the start character and a two-letter talker, so "$PZRWDPT"
    // yields "RWD"; that is why isShown also checks the whole address.
    return sentence.mid(3, 3);
}

void MulticastListener::print(const QString& line)
{
    if (m_timestamps)
        std::fputs(QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz ")).toLatin1().constData(), m_out);
    std::fputs(line.toLocal8Bit().constData(), m_out);
    std::fputc('\n', m_out);
    // Each line is flushed so that a reader on a pipe sees it as soon as it is printed.
    std::fflush(m_out);
}

QString MulticastListener::sentenceLine(const QString& label, const QString& sourceSfi, const QString& sentence)
{
    // A datagram without a TAG-block source shows "-" in place of the SFI.
    const QString source = sourceSfi.isEmpty() ? QStringLiteral("-") : sourceSfi;
    // trimmed drops the sentence's CR LF before it is printed.
    return label + QStringLiteral(" s:") + printable(source) + QLatin1Char(' ') + printable(sentence.trimmed());
}

QString MulticastListener::summaryLine(int images, int datagrams, const QMap<QString, int>& types)
{
    QStringList perType;
    // QMap iterates by key, so types appear in sorted order; with no types the list reads "-".
    for (auto it = types.cbegin(); it != types.cend(); ++it)
        perType << it.key() + QLatin1Char('=') + QString::number(it.value());
    return QStringLiteral("IMAGES %1 images, %2 datagrams, types: %3")
        .arg(images)
        .arg(datagrams)
        .arg(perType.isEmpty() ? QStringLiteral("-") : perType.join(QLatin1Char(' ')));
}

QString MulticastListener::imageType(const QString& info)
{
    const QString first = info.section(QLatin1Char(','), 0, 0);
    // Only a first field of the form "DataType=..." names a type; anything else is counted under
    // "?".
    if (!first.startsWith(QLatin1String("DataType=")))
        return QStringLiteral("?");
    // qstrlen gives 9, so "DataType=Ech" yields "Ech", made printable.
    return printable(first.mid(int(qstrlen("DataType="))));
}
