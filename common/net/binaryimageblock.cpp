/*
 * Cuts an image into header-prefixed datagrams on the sending side and collects them back on the
 * receiving side. parseImageBlockMessage places the descriptor and as many image bytes as fit in
 * datagram 1, then fills each later datagram with up to kMaxPayload bytes, each behind a header
 * from BinaryImageHeader. appendImageSegment takes the header and descriptor from the first
 * datagram stored and appends later ones in arrival order. getBinaryImageFromBlock strips the
 * headers and descriptor off again. Acknowledgement flags, a timeout counter and finish track a
 * block's delivery.
 */
#include "binaryimageblock.h"

#include <algorithm>

const QString BinaryImageBlock::kImageType = QStringLiteral("application/octet-stream");

BinaryImageBlock::BinaryImageBlock(const QByteArray& image, quint32 blockID, const QString& sourceSFI, quint32 channel,
                                   quint32 device, const QString& statusAndInformation,
                                   const QString& destinationSFI, quint32 maxNumberHint, const QString& token)
    : m_header(blockID, maxNumberHint, sourceSFI, channel, device, destinationSFI, token, 1)
    , m_descriptor(quint32(image.size()), statusAndInformation, kImageType, 0)
    , m_blockID(blockID)
{
    // The descriptor is built in the initializer list first, because parsing reads its bytes to
    // size the first datagram.
    parseImageBlockMessage(image, maxNumberHint, token);
}

void BinaryImageBlock::parseImageBlockMessage(const QByteArray& image, quint32 maxNumberHint, const QString& token)
{
    m_datagrams.clear();
    m_lastSegmentNo = 0;
    m_heldImageBytes = 0;
    const QByteArray descriptor = m_descriptor.getByteArray();
    // kMaxPayload is 1460 - 38 = 1422. An empty status text gives a 41-byte descriptor (15 + 25 +
    // 1) and leaves 1381 image bytes for datagram 1, so a 3000-byte image becomes 1381 + 1422 +
    // 197 bytes in 3 datagrams.
    const int firstRoom = kMaxPayload - descriptor.size();
    if (firstRoom < 0 || !m_descriptor.isWellFormed())
        return;

    QList<QByteArray> payloads;
    payloads.append(descriptor + image.left(firstRoom));
    for (int offset = firstRoom; offset < image.size(); offset += kMaxPayload)
        payloads.append(image.mid(offset, kMaxPayload));

    m_lastSegmentNo = quint32(payloads.size());
    // A hint larger than the real count raises the maximum written into every header.
    m_sequenceMax = std::max(m_lastSegmentNo, maxNumberHint);
    m_heldImageBytes = image.size();
    // The token and maximum must be set before the loop, because every datagram header is built
    // from them.
    m_header.setHeaderToken(token);
    m_header.setMaxSequence(m_sequenceMax);
    quint32 number = 1;
    for (const QByteArray& payload : qAsConst(payloads))
        m_datagrams.append(m_header.getDatagramHeaderByteArray(number++) + payload);
}

void BinaryImageBlock::appendImageSegment(const QByteArray& datagram)
{
    const int headerLength = BinaryImageHeader::kHeaderLength;
    if (m_datagrams.isEmpty()) {
        // Whatever datagram is stored first is read as carrying the header and descriptor,
        // whatever its datagram number.
        m_header = BinaryImageHeader(datagram);
        const quint32 descriptorLength = BinaryImageDescriptor::getDescriptorLength(datagram.mid(headerLength));
        // Clamps the length so it fits the int taken by mid.
        m_descriptor = BinaryImageDescriptor(datagram.mid(headerLength, int(std::min<quint32>(descriptorLength, 0x7FFFFFFF))));
        m_blockID = m_header.getBlockID();
        m_sequenceMax = m_header.getMaxSequence();
        m_heldImageBytes = std::max(0, datagram.size() - headerLength - int(m_descriptor.getByteArray().size()));
    } else {
        m_heldImageBytes += std::max(0, datagram.size() - headerLength);
    }
    m_datagrams.append(datagram);
    // Counts the datagrams stored, not the highest datagram number seen.
    m_lastSegmentNo = quint32(m_datagrams.size());
}

QByteArray BinaryImageBlock::getBinaryImageFromBlock() const
{
    QByteArray image;
    if (m_datagrams.isEmpty())
        return image;
    image.reserve(int(m_heldImageBytes));
    const int headerLength = BinaryImageHeader::kHeaderLength;
    // Only the first datagram carries the descriptor behind its header, so it skips both.
    image += m_datagrams.first().mid(headerLength + m_descriptor.getByteArray().size());
    for (int i = 1; i < m_datagrams.size(); ++i)
        image += m_datagrams.at(i).mid(headerLength);
    return image;
}

bool BinaryImageBlock::isBlockComplete() const
{
    // A block made for a block ID before its first datagram has no maximum yet and is never complete.
    return m_lastSegmentNo > 0 && m_lastSegmentNo == m_sequenceMax;
}

void BinaryImageBlock::finish()
{
    m_finished = true;
    m_datagrams.clear();
    m_heldImageBytes = 0;
    m_timeoutCounter = 0;
}

bool BinaryImageBlock::isBlockAcked() const
{
    // m_acked starts as one false flag, so a new block is unacknowledged until setIsAcked or
    // ackUdpSegment(1); an empty list counts as acknowledged.
    return std::all_of(m_acked.cbegin(), m_acked.cend(), [](bool acked) { return acked; });
}

bool BinaryImageBlock::ackUdpSegment(quint32 datagramNumber)
{
    // Numbers outside the flag list change nothing, but the overall state is still returned.
    if (datagramNumber >= 1 && datagramNumber <= quint32(m_acked.size()))
        m_acked[int(datagramNumber - 1)] = true;
    return isBlockAcked();
}

QList<QByteArray> BinaryImageBlock::unackedSegments() const
{
    QList<QByteArray> unacked;
    for (int i = 0; i < m_datagrams.size(); ++i) {
        // Datagrams with no matching flag count as unacknowledged.
        if (i >= m_acked.size() || !m_acked.at(i))
            unacked.append(m_datagrams.at(i));
    }
    return unacked;
}
