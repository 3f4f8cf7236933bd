#pragma once

#include "binaryimageblock.h"

#include <QList>
#include <QObject>

class QTimer;

// Blocks of binary images held by one side of the transfer, with the timer
// that ages them.
class BinaryBufferClass : public QObject
{
    Q_OBJECT
public:
    explicit BinaryBufferClass(int intervalMs);

    int size() const { return m_blocks.size(); }
    bool containsImageBlock(quint32 blockID) const;
    // The first held block with that block ID, or none. The pointer is valid
    // until the buffer's blocks next change.
    virtual BinaryImageBlock* getImageBlockP(quint32 blockID);
    bool remove(quint32 blockID);
    bool containsBinarySegment(quint32 blockID, quint32 datagramNumber) const;
    QByteArray getImageSegment(quint32 blockID, quint32 datagramNumber) const;

protected:
    int indexOfBlock(quint32 blockID) const;

    QList<BinaryImageBlock> m_blocks;
    QTimer* m_timer;
};
