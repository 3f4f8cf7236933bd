/*
 * Declares the datagram header type. Its field constructor prepares the 28 shared bytes, and its
 * datagram constructor parses a received header. Static readers pull single fields straight from
 * datagram bytes without building a header.
 */
#pragma once

#include <QByteArray>
#include <QString>

// The 38-byte header of a binary image datagram. The first 28 bytes (token to
// block ID) are the same in every datagram of an image and are kept prepared;
// the datagram number, maximum number, device and channel follow them.
class BinaryImageHeader
{
public:
    // 38 = 28 prepared bytes + datagram number 4 + maximum 4 + device 1 + channel 1.
    static constexpr int kHeaderLength = 38;
    // Written into bytes 6–7 of every header; hasErrors rejects any other value read back.
    static constexpr int kHeaderVersion = 2;
    static constexpr int kBaseLength = 28;

    // A default header has an empty prepared base until setHeaderBase or a base-field setter runs.
    BinaryImageHeader() = default;
    BinaryImageHeader(quint32 blockID, quint32 maxSequence, const QString& sourceSFI, quint32 channel, quint32 device,
                      const QString& destinationSFI, const QString& token, quint32 messageType);
    // Reads a received datagram; one shorter than a header always has errors.
    explicit BinaryImageHeader(const QByteArray& datagram);

    // Public so that callers can rebuild the base; the base-field setters call it themselves.
    void setHeaderBase();
    QByteArray getDatagramHeaderByteArray(quint32 datagramNumber) const;
    // True for a datagram under 38 bytes, an unknown token, a version other than 2, or a malformed
    // source or destination SFI.
    bool hasErrors() const;

    static bool isSfiFormatCorrect(const QString& sfi);
    static bool isDestinationSfiFormatCorrect(const QString& sfi);

    // Each reads one field at a fixed offset: token 0, version 6, length 8, source 10, destination
    // 16, message type 22, block ID 24, datagram number 28, maximum 32, device 36, channel 37; a
    // short datagram yields 0 or empty text.
    static QString getHeaderTokenFromHeader(const QByteArray& datagram);
    static quint32 getVersionFromHeader(const QByteArray& datagram);
    static quint32 getLengthFromHeader(const QByteArray& datagram);
    static QString getSourceSFIFromHeader(const QByteArray& datagram);
    static QString getDestinationSFIFromHeader(const QByteArray& datagram);
    static quint32 getMessageTypeFromHeader(const QByteArray& datagram);
    static quint32 getBlockIDFromHeader(const QByteArray& datagram);
    static quint32 getDatagramNumberFromHeader(const QByteArray& datagram);
    static quint32 getBlockMaxSequenceFromHeader(const QByteArray& datagram);
    static quint32 getDeviceFromHeader(const QByteArray& datagram);
    static quint32 getChannelFromHeader(const QByteArray& datagram);

    static int getHeaderLength() { return kHeaderLength; }
    static int getHeaderVersion() { return kHeaderVersion; }

    void setHeaderToken(const QString& token);
    void setSourceSFI(const QString& sfi);
    void setDestinationSFI(const QString& sfi);
    void setMessageType(quint32 messageType);
    void setBlockID(quint32 blockID);
    void setMaxSequence(quint32 maxSequence);
    // Device and channel lie after the prepared 28 bytes, so changing them needs no rebuild.
    void setDevice(quint32 device) { m_device = device; }
    void setChannel(quint32 channel) { m_channel = channel; }

    quint32 getBlockID() const { return m_blockID; }
    quint32 getMaxSequence() const { return m_maxSequence; }
    QString getSourceSFI() const { return m_sourceSFI; }
    QString getDestinationSFI() const { return m_destinationSFI; }
    QString getHeaderToken() const { return m_token; }
    quint32 getMessageType() const { return m_messageType; }
    quint32 getDevice() const { return m_device; }
    quint32 getChannel() const { return m_channel; }
    QByteArray getHeaderBase() const { return m_headerBase; }

private:
    quint32 m_blockID = 0;
    quint32 m_maxSequence = 0;
    QString m_sourceSFI;
    QString m_destinationSFI;
    QString m_token;
    quint32 m_messageType = 0;
    quint32 m_device = 0;
    quint32 m_channel = 0;
    QByteArray m_headerBase;
    // Stays false for headers built from values.
    bool m_truncated = false;
};
