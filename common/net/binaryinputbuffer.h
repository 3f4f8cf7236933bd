#pragma once

#include "binarybufferclass.h"
#include "binaryoverudperrorlogger.h"

class InputErrorLogger;
class UdpSfiProvider;

// Received image blocks: collects the datagrams of each block ID in order,
// hands complete images on and drops blocks that stay incomplete.
// Received bytes are checked before use: counts and lengths come from the
// sender and bound nothing until checked against fixed limits.
class BinaryInputBuffer : public BinaryBufferClass
{
    Q_OBJECT
public:
    // Limits for received images; an echogram column is a few kilobytes.
    static constexpr quint32 kMaxImageLength = 256 * 1024;
    static constexpr quint32 kMaxDatagramNumber = 1024;
    static constexpr int kMaxHeldBlocks = 128;
    // An incomplete block is dropped on the fifth tick; a finished one is remembered as long.
    static constexpr int kTimeoutTicks = 4;

    explicit BinaryInputBuffer(int intervalMs);

    // Images are taken only from its connected SFIs; without it, from nobody.
    void setSfiProvider(const UdpSfiProvider* sfis) { m_sfis = sfis; }
    // Where rejected datagrams are recorded.
    void setInputErrorLogger(InputErrorLogger* errorLog) { m_errorLog = errorLog; }

    void add(const QByteArray& datagram);
    // The first held block with that ID; a new empty block for it when none is held.
    BinaryImageBlock* getImageBlockP(quint32 blockID) override;

public slots:
    void imageTimeout();

signals:
    void useBinaryMessage(QByteArray measurement, QString info, int channel);
    void emitBinaryAckSignal(QByteArray datagramHeader);

private:
    void reportError(BinaryOverUdpErrorType id, const QByteArray& datagram);
    void reportHeaderError(const QByteArray& datagram);
    void reportMissingDatagram();
    bool countsAreSound(const QByteArray& datagram) const;
    bool firstDatagramIsSound(const QByteArray& datagram) const;
    void completeBlock(BinaryImageBlock& block);
    void makeRoomForBlock();

    const UdpSfiProvider* m_sfis = nullptr;
    InputErrorLogger* m_errorLog = nullptr;
};
