#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <string>

class BinaryInputBuffer;
class BinaryOutputBuffer;
class InputErrorLogger;
class MultipleES_TransducersBuffer;
class UdpSfiProvider;

// The binary image end point of a program: numbers each outgoing image with a
// block ID and cuts it into datagrams; reassembles incoming images and hands
// them on with their channel.
class BinaryTransmissionController : public QObject
{
    Q_OBJECT
public:
    static constexpr int kTickMs = 1000;

    BinaryTransmissionController();
    ~BinaryTransmissionController() override;

    // The unit's own SFIs for sending and the connected ones for receiving.
    void setSfiProvider(const UdpSfiProvider* sfis);
    // Where rejected datagrams are recorded.
    void setInputErrorLogger(InputErrorLogger* errorLog);

    BinaryInputBuffer* binaryInputBuffer() const { return m_inputBuffer; }
    BinaryOutputBuffer* binaryOutputBuffer() const { return m_outputBuffer; }

    quint32 currentBlockID() const { return m_blockID; }
    void setCurrentBlockID(quint32 blockID) { m_blockID = blockID; }
    // Advances the block ID by one, from 4294967295 to 0.
    void NextID();

    // Feeds the images of an echo data sender's sendingEchoBufferData(QByteArray, QString, int),
    // at most once per sender; undone while the system is in standby.
    bool connectEchoDataSender(QObject* sender);
    bool disconnectEchoDataSender(QObject* sender);

    // Hands every complete received image to the echogram buffers (the display program).
    bool deliverImagesTo(MultipleES_TransducersBuffer* echogramBuffers);

    void recieveAck(quint32 blockID, quint32 datagramNumber);

signals:
    void sendDatagrams(QList<QByteArray> datagrams, bool send_over_internal_interface);
    void sendBinary(QByteArray imageBlock, std::string informationAndStatus, int channel);

public slots:
    void sendAck(QByteArray recievedDatagram);
    void processRecievedBinaryDatagram(QByteArray datagram);
    void packBinaryMessageForSending(QByteArray imageBlock, QString informationAndStatus, int channel = 0);

private:
    quint32 m_blockID;
    const UdpSfiProvider* m_sfis = nullptr;
    BinaryInputBuffer* m_inputBuffer;
    BinaryOutputBuffer* m_outputBuffer;
};
