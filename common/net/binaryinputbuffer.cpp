/*
 * Reassembles binary images from received UDP datagrams. add() drops a datagram in one of these
 * cases: it is oversized, its header is bad, it is not an image, or its source is not a connected
 * SFI. It then checks the sender's counts against fixed limits and finds or creates the block for
 * the header's block ID. A datagram is appended only if it is the next one in sequence. When a
 * block is complete or holds too many bytes, completeBlock either emits the image or counts a
 * length error. The base-class timer drives imageTimeout, which ages the held blocks and drops
 * them; makeRoomForBlock caps how many blocks are held.
 */
#include "binaryinputbuffer.h"

#include "binaryimagehelpernamespace.h"
#include "errorlogger.h"
#include "logging/inputerrorlogger.h"
#include "udpsfiprovider.h"

#include <QDebug>
#include <QTimer>

namespace {
// Token that asks the receiver for an acknowledgement; add() compares it with the header's token.
const QLatin1String kTokenAckRequest("RrUdP");
constexpr quint32 kImageMessageType = 1;
}

BinaryInputBuffer::BinaryInputBuffer(int intervalMs)
    : BinaryBufferClass(intervalMs)
{
    // Each timer tick ages every held block, finished or not.
    connect(m_timer, &QTimer::timeout, this, &BinaryInputBuffer::imageTimeout);
}

BinaryImageBlock* BinaryInputBuffer::getImageBlockP(quint32 blockID)
{
    // A negative index means no held block has this ID.
    const int index = indexOfBlock(blockID);
    if (index >= 0)
        return &m_blocks[index];
    // Room is made before the append, so at most kMaxHeldBlocks blocks are ever held.
    makeRoomForBlock();
    BinaryImageBlock block;
    // The new block takes the block ID so that the image's later datagrams find it.
    block.setImageBlockID(blockID);
    m_blocks.append(block);
    return &m_blocks.last();
}

void BinaryInputBuffer::add(const QByteArray& datagram)
{
    if (datagram.size() > BinaryImageBlock::kMaxDatagramSize) {
        qDebug().noquote() << QStringLiteral("UDP datagram (binary) size: %1 is greater than MAX_UDP_SIZE (%2)!")
                                  .arg(datagram.size())
                                  .arg(BinaryImageBlock::kMaxDatagramSize);
        reportError(BinaryDatagramTooLongError, datagram);
        return;
    }
    const BinaryImageHeader header(datagram);
    if (header.hasErrors()) {
        reportHeaderError(datagram);
        return;
    }
    // Without an SFI provider, every image is dropped silently, with no error count.
    if (header.getMessageType() != kImageMessageType || !m_sfis
        || !m_sfis->connectedSfis().contains(header.getSourceSFI()))
        return;
    // The sender's counts are bounded here, before the datagram number is used.
    if (!countsAreSound(datagram)) {
        reportHeaderError(datagram);
        return;
    }
    // The request is emitted before the sequence checks, so repeats and late copies also raise it.
    if (header.getHeaderToken() == kTokenAckRequest)
        Q_EMIT emitBinaryAckSignal(datagram);

    // Example: with segment 3 the last one held, number 4 is appended, while 3 and 5 are dropped
    // without an error count.
    const quint32 number = BinaryImageHeader::getDatagramNumberFromHeader(datagram);
    BinaryImageBlock* block = getImageBlockP(header.getBlockID());
    // A finished block's late copies, repeats, gaps and datagrams out of order are ignored.
    if (block->isFinished() || number != block->getLastSegmentNo() + 1)
        return;

    // The first datagram carries the descriptor; if it is bad, the block is finished, so the rest
    // of that image is ignored until the timeout removes it.
    if (number == 1) {
        if (!firstDatagramIsSound(datagram)) {
            reportHeaderError(datagram);
            block->finish();
            return;
        }
    } else if (header.getMaxSequence() != block->getSequenceMax()) {
        // A later datagram must repeat the block's maximum sequence; a mismatch is counted but
        // leaves the block open for a correct copy.
        reportHeaderError(datagram);
        return;
    }
    block->appendImageSegment(datagram);

    const quint32 expected = block->imageDescriptor().getImageLength();
    // More bytes than announced can never become a right image. Example: expected 1000 and 1200
    // held closes the block now, and completeBlock reports the length error.
    if (block->heldImageBytes() > qint64(expected) || block->isBlockComplete())
        completeBlock(*block);
}

void BinaryInputBuffer::completeBlock(BinaryImageBlock& block)
{
    const QByteArray image = block.getBinaryImageFromBlock();
    const quint32 expected = block.imageDescriptor().getImageLength();
    // The length error records the first datagram.
    const QByteArray firstDatagram = block.parsedImageBlockMessage().value(0);
    if (image.size() == qint64(expected) && block.isBlockComplete()) {
        const QString info = block.getStatusAndInformation();
        // The wire counts channels from 1 and receivers count from 0: channel 1 is delivered as 0.
        const int channel = int(block.getChannelNumber()) - 1;
        // A finished block stays held, so late copies of its datagrams are ignored.
        block.finish();
        Q_EMIT useBinaryMessage(image, info, channel);
        return;
    }
    block.finish();
    qDebug().noquote() << QStringLiteral("Wrong size of binary image: %1 != %2").arg(image.size()).arg(expected);
    reportError(BinaryImageLengthError, firstDatagram);
}

void BinaryInputBuffer::imageTimeout()
{
    // Walks backwards so that removeAt does not shift entries not yet visited.
    for (int i = m_blocks.size() - 1; i >= 0; --i) {
        BinaryImageBlock& block = m_blocks[i];
        // A block stays while the counter value returned is at most kTimeoutTicks.
        if (block.increaseTimeoutCounter() <= kTimeoutTicks)
            continue;
        // Finished blocks were only kept to catch late copies of their datagrams.
        const bool finished = block.isFinished();
        m_blocks.removeAt(i);
        if (!finished)
            reportMissingDatagram();
    }
}

bool BinaryInputBuffer::countsAreSound(const QByteArray& datagram) const
{
    const quint32 number = BinaryImageHeader::getDatagramNumberFromHeader(datagram);
    const quint32 maximum = BinaryImageHeader::getBlockMaxSequenceFromHeader(datagram);
    const quint32 channel = BinaryImageHeader::getChannelFromHeader(datagram);
    // Channels count from 1: channel 0 would be delivered as channel -1.
    return maximum >= 1 && maximum <= kMaxDatagramNumber && number >= 1 && number <= maximum && channel >= 1;
}

bool BinaryInputBuffer::firstDatagramIsSound(const QByteArray& datagram) const
{
    const int headerLength = BinaryImageHeader::kHeaderLength;
    const qint64 room = datagram.size() - headerLength;
    const quint32 descriptorLength = BinaryImageDescriptor::getDescriptorLength(datagram.mid(headerLength));
    // The descriptor length comes from the sender, so it must cover the fixed part and fit in the
    // bytes after the header before a descriptor is built. Example: 100 bytes of room with length
    // 120 is rejected.
    if (room < qint64(BinaryImageDescriptor::kFixedPart) || descriptorLength < BinaryImageDescriptor::kFixedPart
        || qint64(descriptorLength) > room)
        return false;
    const BinaryImageDescriptor descriptor(datagram.mid(headerLength, int(descriptorLength)));
    // The announced image length is also capped, so a block can never grow past kMaxImageLength.
    return descriptor.isWellFormed() && descriptor.getImageLength() <= kMaxImageLength;
}

void BinaryInputBuffer::makeRoomForBlock()
{
    // Below the cap nothing is removed.
    if (m_blocks.size() < kMaxHeldBlocks)
        return;
    // The oldest block goes first; an unfinished one counts as missing a datagram.
    const bool finished = m_blocks.first().isFinished();
    m_blocks.removeFirst();
    if (!finished)
        reportMissingDatagram();
}

void BinaryInputBuffer::reportMissingDatagram()
{
    // Counted only: there is no one datagram to record.
    qDebug().noquote() << QStringLiteral("Missing datagram error!");
    ErrorLogger::instance()->increaseUdpTotalOfType(BinaryImageIncompleteError);
}

void BinaryInputBuffer::reportHeaderError(const QByteArray& datagram)
{
    qDebug().noquote() << QStringLiteral("Wrong HEADER of binary datagram: ");
    reportError(BinaryDatagramHeaderError, datagram);
}

void BinaryInputBuffer::reportError(BinaryOverUdpErrorType id, const QByteArray& datagram)
{
    // Every error is counted; the datagram text, up to its first NUL, is written to file only when
    // a logger is set.
    ErrorLogger::instance()->increaseUdpTotalOfType(id);
    if (m_errorLog)
        m_errorLog->logUdpDatagramErrorToFile(id, BinaryImageHelperNamespace::textUpToNul(datagram));
}
