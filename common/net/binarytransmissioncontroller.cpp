/*
 * Joins the sending and receiving sides of binary image transfer. packBinaryMessageForSending cuts
 * each image into datagrams under the current block ID and emits them for the internal interface.
 * When the system and provider allow it, a copy is also emitted under the external SFI; then the
 * ID advances. Received datagrams go to the input buffer, whose complete images reach the echogram
 * buffers once deliverImagesTo has connected them. Acknowledgements either drop the sent block
 * from the output buffer or resend its unacknowledged segments.
 */
#include "binarytransmissioncontroller.h"

#include "binaryimageblock.h"
#include "binaryinputbuffer.h"
#include "binaryoutputbuffer.h"
#include "echogram/multiplees_transducersbuffer.h"
#include "system/systeminformation.h"
#include "udpsfiprovider.h"

#include <QDebug>
#include <QRandomGenerator>

namespace {
const QString kAnyReceiver = QStringLiteral("XXXXXX");
const QString kTokenData = QStringLiteral("RaUdP");
constexpr quint32 kDevice = 1;
constexpr quint32 kMaxNumberHint = 1;
}

// A random first ID makes it unlikely that IDs after a restart match blocks a receiver still holds
// as finished, which it would ignore.
BinaryTransmissionController::BinaryTransmissionController()
    : QObject(nullptr)
    , m_blockID(QRandomGenerator::global()->generate())
    , m_inputBuffer(new BinaryInputBuffer(kTickMs))
    , m_outputBuffer(new BinaryOutputBuffer(kTickMs))
{
    // Acknowledgement requests found by the input buffer come back to sendAck.
    connect(m_inputBuffer, &BinaryInputBuffer::emitBinaryAckSignal, this, &BinaryTransmissionController::sendAck);
}

// Both buffers are created without a parent, so the controller deletes them.
BinaryTransmissionController::~BinaryTransmissionController()
{
    delete m_inputBuffer;
    delete m_outputBuffer;
}

void BinaryTransmissionController::setSfiProvider(const UdpSfiProvider* sfis)
{
    m_sfis = sfis;
    m_inputBuffer->setSfiProvider(sfis);
}

void BinaryTransmissionController::setInputErrorLogger(InputErrorLogger* errorLog)
{
    m_inputBuffer->setInputErrorLogger(errorLog);
}

void BinaryTransmissionController::NextID()
{
    ++m_blockID; // unsigned: 4294967295 wraps to 0
}

bool BinaryTransmissionController::connectEchoDataSender(QObject* sender)
{
    // A string-based connect because the sender's type is not known here; with UniqueConnection a
    // second call returns false instead of delivering every image twice.
    return sender
        && connect(sender, SIGNAL(sendingEchoBufferData(QByteArray, QString, int)), this,
                   SLOT(packBinaryMessageForSending(QByteArray, QString, int)), Qt::UniqueConnection);
}

bool BinaryTransmissionController::disconnectEchoDataSender(QObject* sender)
{
    return sender
        && disconnect(sender, SIGNAL(sendingEchoBufferData(QByteArray, QString, int)), this,
                      SLOT(packBinaryMessageForSending(QByteArray, QString, int)));
}

bool BinaryTransmissionController::deliverImagesTo(MultipleES_TransducersBuffer* echogramBuffers)
{
    return echogramBuffers
        && connect(m_inputBuffer, &BinaryInputBuffer::useBinaryMessage, echogramBuffers,
                   &MultipleES_TransducersBuffer::addData, Qt::UniqueConnection);
}

void BinaryTransmissionController::packBinaryMessageForSending(QByteArray imageBlock, QString informationAndStatus,
                                                               int channel)
{
    // Without a provider the source SFI is empty.
    const QString internalSfi = m_sfis ? m_sfis->internalLocalSfi() : QString();
    const BinaryImageBlock block(imageBlock, m_blockID, internalSfi, quint32(channel), kDevice, informationAndStatus,
                                 kAnyReceiver, kMaxNumberHint, kTokenData);
    const QList<QByteArray> datagrams = block.parsedImageBlockMessage();
    if (datagrams.isEmpty()) {
        // Only a status text too long for the first datagram leaves nothing to send.
        qDebug().noquote() << QStringLiteral("Binary image not sent: status text of %1 characters is too long")
                                  .arg(informationAndStatus.size());
        return;
    }
    // true: sent over the internal interface.
    Q_EMIT sendDatagrams(datagrams, true);

    if (SystemInformation::instance().isTka100() && m_sfis && m_sfis->sendInternalOverExternal()) {
        // The copy carries the same block ID, since NextID runs only after both sends.
        const BinaryImageBlock copy(imageBlock, m_blockID, m_sfis->externalLocalSfi(), quint32(channel), kDevice,
                                    informationAndStatus, kAnyReceiver, kMaxNumberHint, kTokenData);
        Q_EMIT sendDatagrams(copy.parsedImageBlockMessage(), false);
    }
    // The early return above leaves the ID unused, so the next image gets it.
    NextID();
}

void BinaryTransmissionController::processRecievedBinaryDatagram(QByteArray datagram)
{
    m_inputBuffer->add(datagram);
}

void BinaryTransmissionController::sendAck(QByteArray recievedDatagram)
{
    // No acknowledgement format is defined and this system never asks for one: the request is
    // ignored and reception goes on.
    Q_UNUSED(recievedDatagram)
}

void BinaryTransmissionController::recieveAck(quint32 blockID, quint32 datagramNumber)
{
    // A null block means none is held under that ID.
    BinaryImageBlock* block = m_outputBuffer->getImageBlockP(blockID);
    if (!block)
        return;
    // When the whole block is acknowledged it is removed; otherwise its unacknowledged segments
    // are resent, not over the internal interface.
    if (block->ackUdpSegment(datagramNumber)) {
        m_outputBuffer->remove(blockID);
        return;
    }
    Q_EMIT sendDatagrams(block->unackedSegments(), false);
}
