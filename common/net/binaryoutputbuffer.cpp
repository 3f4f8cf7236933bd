/*
 * Holds copies of sent image blocks until they are acknowledged: moveToOutputBuffer appends each
 * block, and every timer tick drops the acknowledged ones and ages the rest.
 */
#include "binaryoutputbuffer.h"

#include <QTimer>

BinaryOutputBuffer::BinaryOutputBuffer(int intervalMs)
    : BinaryBufferClass(intervalMs)
{
    connect(m_timer, &QTimer::timeout, this, &BinaryOutputBuffer::imageTimedOut);
}

bool BinaryOutputBuffer::moveToOutputBuffer(const BinaryImageBlock& block)
{
    // Always accepted; nothing limits how many blocks are held.
    m_blocks.append(block);
    return true;
}

void BinaryOutputBuffer::imageTimedOut()
{
    for (int i = m_blocks.size() - 1; i >= 0; --i) {
        if (m_blocks.at(i).isBlockAcked())
            m_blocks.removeAt(i);
        else
            m_blocks[i].increaseTimeoutCounter();
    }
}
