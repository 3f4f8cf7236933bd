/*
 * Builds and reads the 38-byte datagram header. The field constructor and each setter of a base
 * field call setHeaderBase, which lays out the 28 shared bytes once. getDatagramHeaderByteArray
 * then adds the per-datagram number, maximum, device and channel. The datagram constructor and the
 * static getters read fields at fixed offsets through readField and readText, which turn a short
 * datagram into zeros and empty text. hasErrors then judges the parsed token, version, SFIs and
 * datagram length.
 */
#include "binaryimageheader.h"

#include "binaryimagehelpernamespace.h"

#include <QRegularExpression>

using namespace BinaryImageHelperNamespace;

namespace {
// The two tokens hasErrors accepts, and the destination text accepted in place of an SFI.
const QLatin1String kTokenData("RaUdP");
const QLatin1String kTokenAckRequest("RrUdP");
const QLatin1String kAnyReceiver("XXXXXX");
}

BinaryImageHeader::BinaryImageHeader(quint32 blockID, quint32 maxSequence, const QString& sourceSFI, quint32 channel,
                                     quint32 device, const QString& destinationSFI, const QString& token,
                                     quint32 messageType)
    : m_blockID(blockID)
    , m_maxSequence(maxSequence)
    , m_sourceSFI(sourceSFI)
    , m_destinationSFI(destinationSFI)
    , m_token(token)
    , m_messageType(messageType)
    , m_device(device)
    , m_channel(channel)
{
    // Prepares the shared 28 bytes once, so each datagram header only appends its own 10.
    setHeaderBase();
}

BinaryImageHeader::BinaryImageHeader(const QByteArray& datagram)
    : m_blockID(getBlockIDFromHeader(datagram))
    , m_maxSequence(getBlockMaxSequenceFromHeader(datagram))
    , m_sourceSFI(getSourceSFIFromHeader(datagram))
    , m_destinationSFI(getDestinationSFIFromHeader(datagram))
    , m_token(getHeaderTokenFromHeader(datagram))
    , m_messageType(getMessageTypeFromHeader(datagram))
    , m_device(getDeviceFromHeader(datagram))
    , m_channel(getChannelFromHeader(datagram))
    , m_headerBase(datagram.left(kBaseLength))
    , m_truncated(datagram.size() < kHeaderLength)
{
}

void BinaryImageHeader::setHeaderBase()
{
    // Layout: token at 0 (6 bytes, NUL-padded), version at 6, header length at 8, source SFI at
    // 10, destination SFI at 16, message type at 22, block ID at 24, ending at byte 28.
    m_headerBase = textField(m_token, 6);
    m_headerBase += uintToByteArray(kHeaderVersion, 2);
    m_headerBase += uintToByteArray(kHeaderLength, 2);
    m_headerBase += textField(m_sourceSFI, 6);
    m_headerBase += textField(m_destinationSFI, 6);
    m_headerBase += uintToByteArray(m_messageType, 2);
    m_headerBase += uintToByteArray(m_blockID, 4);
}

QByteArray BinaryImageHeader::getDatagramHeaderByteArray(quint32 datagramNumber) const
{
    // For datagram 3 of 5 this appends 00 00 00 03 and 00 00 00 05, then the low byte of the
    // device and of the channel.
    QByteArray header = m_headerBase;
    header += uintToByteArray(datagramNumber, 4);
    header += uintToByteArray(m_maxSequence, 4);
    header += uintToByteArray(m_device, 1);
    header += uintToByteArray(m_channel, 1);
    return header;
}

bool BinaryImageHeader::hasErrors() const
{
    // The token parsed from a received datagram is five bytes long, which is why five-character
    // tokens compare equal here.
    const bool tokenOk = m_token == kTokenData || m_token == kTokenAckRequest;
    return m_truncated || !tokenOk || getVersionFromHeader(m_headerBase) != quint32(kHeaderVersion)
        || !isSfiFormatCorrect(m_sourceSFI) || !isDestinationSfiFormatCorrect(m_destinationSFI);
}

bool BinaryImageHeader::isSfiFormatCorrect(const QString& sfi)
{
    // The pattern is not anchored, so any text containing two ASCII letters followed by four
    // digits passes.
    static const QRegularExpression pattern(QStringLiteral("[a-zA-Z]{2,2}[0-9]{4,4}"));
    return pattern.match(sfi).hasMatch();
}

bool BinaryImageHeader::isDestinationSfiFormatCorrect(const QString& sfi)
{
    return sfi == kAnyReceiver || isSfiFormatCorrect(sfi);
}

QString BinaryImageHeader::getHeaderTokenFromHeader(const QByteArray& datagram)
{
    // Reads five of the six token bytes; a written token fills at most those five before the NUL
    // padding.
    return readText(datagram, 0, 5);
}

quint32 BinaryImageHeader::getVersionFromHeader(const QByteArray& datagram)
{
    // The offsets below follow the order in which setHeaderBase and getDatagramHeaderByteArray
    // write the fields.
    return readField(datagram, 6, 2);
}

quint32 BinaryImageHeader::getLengthFromHeader(const QByteArray& datagram)
{
    return readField(datagram, 8, 2);
}

QString BinaryImageHeader::getSourceSFIFromHeader(const QByteArray& datagram)
{
    return readText(datagram, 10, 6);
}

QString BinaryImageHeader::getDestinationSFIFromHeader(const QByteArray& datagram)
{
    return readText(datagram, 16, 6);
}

quint32 BinaryImageHeader::getMessageTypeFromHeader(const QByteArray& datagram)
{
    return readField(datagram, 22, 2);
}

quint32 BinaryImageHeader::getBlockIDFromHeader(const QByteArray& datagram)
{
    return readField(datagram, 24, 4);
}

quint32 BinaryImageHeader::getDatagramNumberFromHeader(const QByteArray& datagram)
{
    return readField(datagram, 28, 4);
}

quint32 BinaryImageHeader::getBlockMaxSequenceFromHeader(const QByteArray& datagram)
{
    return readField(datagram, 32, 4);
}

quint32 BinaryImageHeader::getDeviceFromHeader(const QByteArray& datagram)
{
    return readField(datagram, 36, 1);
}

quint32 BinaryImageHeader::getChannelFromHeader(const QByteArray& datagram)
{
    return readField(datagram, 37, 1);
}

void BinaryImageHeader::setHeaderToken(const QString& token)
{
    m_token = token;
    // Each base-field setter rebuilds the prepared bytes so later datagram headers carry the new
    // value.
    setHeaderBase();
}

void BinaryImageHeader::setSourceSFI(const QString& sfi)
{
    m_sourceSFI = sfi;
    setHeaderBase();
}

void BinaryImageHeader::setDestinationSFI(const QString& sfi)
{
    m_destinationSFI = sfi;
    setHeaderBase();
}

void BinaryImageHeader::setMessageType(quint32 messageType)
{
    m_messageType = messageType;
    setHeaderBase();
}

void BinaryImageHeader::setBlockID(quint32 blockID)
{
    m_blockID = blockID;
    setHeaderBase();
}

void BinaryImageHeader::setMaxSequence(quint32 maxSequence)
{
    m_maxSequence = maxSequence;
    // The maximum lies outside the prepared bytes; the rebuild leaves them as they were, and the
    // new value appears in the next getDatagramHeaderByteArray.
    setHeaderBase();
}
