/*
 * Holds BinaryImageBlock values in a list that is searched by block ID through a linear scan in
 * indexOfBlock, and hands out their datagrams by 1-based number. The constructor starts a QTimer
 * with the given interval at once.
 */
#include "binarybufferclass.h"

#include <QTimer>

BinaryBufferClass::BinaryBufferClass(int intervalMs)
    : QObject(nullptr)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(intervalMs);
    m_timer->start();
}

bool BinaryBufferClass::containsImageBlock(quint32 blockID) const
{
    return indexOfBlock(blockID) >= 0;
}

BinaryImageBlock* BinaryBufferClass::getImageBlockP(quint32 blockID)
{
    const int index = indexOfBlock(blockID);
    // Points into m_blocks, so any insertion or removal may leave it dangling.
    return index < 0 ? nullptr : &m_blocks[index];
}

bool BinaryBufferClass::remove(quint32 blockID)
{
    const int index = indexOfBlock(blockID);
    if (index >= 0)
        m_blocks.removeAt(index);
    // Returns true whether or not a block with that ID was held.
    return true;
}

bool BinaryBufferClass::containsBinarySegment(quint32 blockID, quint32 datagramNumber) const
{
    const int index = indexOfBlock(blockID);
    // Datagram numbers start at 1, so number 1 is the first stored datagram and 0 never matches.
    return index >= 0 && datagramNumber >= 1
        && datagramNumber <= quint32(m_blocks.at(index).parsedImageBlockMessage().size());
}

QByteArray BinaryBufferClass::getImageSegment(quint32 blockID, quint32 datagramNumber) const
{
    if (!containsBinarySegment(blockID, datagramNumber))
        return QByteArray();
    // Converts the 1-based number to the list index.
    return m_blocks.at(indexOfBlock(blockID)).parsedImageBlockMessage().at(int(datagramNumber - 1));
}

int BinaryBufferClass::indexOfBlock(quint32 blockID) const
{
    // When blocks share an ID, the one earliest in the list is found.
    for (int i = 0; i < m_blocks.size(); ++i) {
        if (m_blocks.at(i).imageBlockID() == blockID)
            return i;
    }
    return -1;
}
