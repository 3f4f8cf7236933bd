#pragma once

#include "binarybufferclass.h"

// Sent image blocks waiting for their acknowledgement.
class BinaryOutputBuffer : public BinaryBufferClass
{
    Q_OBJECT
public:
    explicit BinaryOutputBuffer(int intervalMs);

    bool moveToOutputBuffer(const BinaryImageBlock& block);

public slots:
    // Drops the fully acknowledged blocks and ages the others.
    void imageTimedOut();

signals:
    void resendSegments(QList<QByteArray> datagrams);
};
