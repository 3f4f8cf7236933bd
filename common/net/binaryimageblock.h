#pragma once

#include "binaryimagedescriptor.h"
#include "binaryimageheader.h"

#include <QByteArray>
#include <QList>
#include <QString>

// One binary image with the datagrams that carry it: cut into datagrams on the
// sending side, collected datagram by datagram on the receiving side.
class BinaryImageBlock
{
public:
    static constexpr int kMaxDatagramSize = 1460;
    static constexpr int kMaxPayload = kMaxDatagramSize - BinaryImageHeader::kHeaderLength;
    static const QString kImageType;

    BinaryImageBlock() = default;
    // Cuts the image; a status text too long for the first datagram leaves the block without datagrams.
    BinaryImageBlock(const QByteArray& image, quint32 blockID, const QString& sourceSFI, quint32 channel,
                     quint32 device, const QString& statusAndInformation, const QString& destinationSFI,
                     quint32 maxNumberHint, const QString& token);

    // The first datagram of a block sets its header and descriptor; every later one is appended as it is.
    void appendImageSegment(const QByteArray& datagram);
    QByteArray getBinaryImageFromBlock() const;
    bool isBlockComplete() const;
    void parseImageBlockMessage(const QByteArray& image, quint32 maxNumberHint, const QString& token);
    QList<QByteArray> parsedImageBlockMessage() const { return m_datagrams; }

    int increaseTimeoutCounter() { return ++m_timeoutCounter; }
    int getTimeoutCounter() const { return m_timeoutCounter; }
    void resetTimeoutCounter() { m_timeoutCounter = 0; }
    quint32 imageBlockID() const { return m_blockID; }
    void setImageBlockID(quint32 blockID) { m_blockID = blockID; }
    quint32 getSequenceMax() const { return m_sequenceMax; }
    void setSequenceMax(quint32 sequenceMax) { m_sequenceMax = sequenceMax; }
    quint32 getLastSegmentNo() const { return m_lastSegmentNo; }
    QString getImageToken() const { return m_header.getHeaderToken(); }
    quint32 getChannelNumber() const { return m_header.getChannel(); }
    quint32 getDescriptorsize() const { return m_descriptor.getLength(); }
    QString getStatusAndInformation() const { return m_descriptor.getStatusAndInformation(); }
    BinaryImageDescriptor imageDescriptor() const { return m_descriptor; }
    void setImageDescriptor(const BinaryImageDescriptor& descriptor) { m_descriptor = descriptor; }
    BinaryImageHeader imageHeader() const { return m_header; }

    // Image bytes held so far (behind the headers and the descriptor).
    qint64 heldImageBytes() const { return m_heldImageBytes; }
    // A finished block has delivered or rejected its image; it keeps only its
    // identity, so that late copies of its datagrams are recognised.
    bool isFinished() const { return m_finished; }
    void finish();

    QList<bool> isAcked() const { return m_acked; }
    void setIsAcked(const QList<bool>& acked) { m_acked = acked; }
    bool isBlockAcked() const;
    bool ackUdpSegment(quint32 datagramNumber);
    QList<QByteArray> unackedSegments() const;

private:
    BinaryImageHeader m_header;
    BinaryImageDescriptor m_descriptor;
    QList<QByteArray> m_datagrams;
    quint32 m_blockID = 0;
    quint32 m_lastSegmentNo = 0;
    quint32 m_sequenceMax = 0;
    QList<bool> m_acked = {false};
    int m_timeoutCounter = 0;
    qint64 m_heldImageBytes = 0;
    bool m_finished = false;
};
