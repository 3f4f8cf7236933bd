/*
 * Exercises the controller that packs echo images into datagrams and unpacks them again. The tests
 * cover block numbering and header fields, the optional copy over the external interface, refusal
 * of an oversized status text, connecting the echo sender, and round trips into a second
 * controller that plays the display. A QSignalSpy on sendDatagrams records each emission as the
 * datagram list plus a flag telling whether it goes over the internal interface. init builds a
 * fresh provider, controller and spy for every test, and cleanup drops the spy before the
 * controller whose signal it watches.
 */
#include "binarytestsupport.h"
#include "echogram/multiplees_transducersbuffer.h"
#include "net/binaryimageheader.h"
#include "net/binaryinputbuffer.h"
#include "net/binarytransmissioncontroller.h"
#include "system/systeminformation.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
// Stands in for the echo data sender of the junction box.
class EchoSenderStub : public QObject
{
    Q_OBJECT
signals:
    // Tests emit this signal by hand in place of the real sender; its parameters must match what
    // connectEchoDataSender hooks up.
    void sendingEchoBufferData(QByteArray measurement, QString infos, int channelNo);
};

// A filtered echo column: one little-endian 16-bit value per sample.
QByteArray filteredColumn(int samples)
{
    QByteArray column;
    for (int i = 0; i < samples; ++i) {
        // The modulo keeps each sample below 4096, and the step of 37 makes neighbours differ:
        // sample 2 is 74, sample 111 wraps to 4107 % 4096 = 11.
        const quint16 value = quint16((i * 37) % 4096);
        // Low byte first, two bytes per sample, so filteredColumn(2500) is 5000 bytes long.
        column.append(char(value & 0xFF)).append(char(value >> 8));
    }
    return column;
}
}

class BinaryTransmissionControllerTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<BinaryTransmissionController> m_controller;
    std::unique_ptr<QSignalSpy> m_sent;
    // The controller is given a pointer to this member, so it must outlive m_controller; cleanup
    // resets the controller while this member still exists.
    FixedBinarySfis m_sfis;

    QList<QByteArray> sentDatagrams(int emission) const
    {
        // Argument 0 of a sendDatagrams emission is the datagram list; argument 1, read below, is
        // the internal-interface flag.
        return m_sent->at(emission).at(0).value<QList<QByteArray>>();
    }
    bool sentOverInternal(int emission) const { return m_sent->at(emission).at(1).toBool(); }

private slots:
    void init()
    {
        // Restores the defaults that a previous test may have changed, such as copyOverExternal in
        // externalCopy.
        m_sfis = FixedBinarySfis();
        m_controller = std::make_unique<BinaryTransmissionController>();
        m_controller->setSfiProvider(&m_sfis);
        m_sent = std::make_unique<QSignalSpy>(m_controller.get(), &BinaryTransmissionController::sendDatagrams);
    }
    void cleanup()
    {
        m_sent.reset();
        m_controller.reset();
    }

    void imagesAreNumberedAndAddressed()
    {
        // Starts one below the largest quint32, so three images take 4294967294 and 4294967295 and
        // then wrap to 0; afterwards the controller holds 1, the next ID to use.
        m_controller->setCurrentBlockID(4294967294u);
        for (int i = 0; i < 3; ++i)
            m_controller->packBinaryMessageForSending(filteredColumn(10), "DataType=Fil,", 2);
        QCOMPARE(m_sent->count(), 3);
        const QList<quint32> expectedIDs = {4294967294u, 4294967295u, 0u};
        for (int i = 0; i < 3; ++i) {
            // The first datagram of each emission carries the image header.
            const QByteArray header = sentDatagrams(i).first();
            QCOMPARE(BinaryImageHeader::getBlockIDFromHeader(header), expectedIDs.at(i));
            QCOMPARE(BinaryImageHeader::getHeaderTokenFromHeader(header), QString("RaUdP"));
            QCOMPARE(BinaryImageHeader::getSourceSFIFromHeader(header), QString("KV9998"));
            // The expected destination is XXXXXX, not the paired SFI XX9998.
            QCOMPARE(BinaryImageHeader::getDestinationSFIFromHeader(header), QString("XXXXXX"));
            QCOMPARE(BinaryImageHeader::getMessageTypeFromHeader(header), 1u);
            QCOMPARE(BinaryImageHeader::getDeviceFromHeader(header), 1u);
            QCOMPARE(BinaryImageHeader::getChannelFromHeader(header), 2u);
            QVERIFY(sentOverInternal(i));
        }
        QCOMPARE(m_controller->currentBlockID(), 1u);
    }

    void externalCopy_data()
    {
        QTest::addColumn<bool>("copyOverExternal");
        QTest::newRow("internal only") << false;
        QTest::newRow("also over the external interface") << true;
    }
    void externalCopy()
    {
        QFETCH(bool, copyOverExternal);
        m_sfis.copyOverExternal = copyOverExternal;
        const QByteArray column = filteredColumn(2500);
        // A 2500-sample column, which is 5000 bytes, with an info string that carries date and
        // time after the data type.
        m_controller->packBinaryMessageForSending(column, "DataType=Fil,01-02-2026,10-11-12-123", 1);
        QCOMPARE(m_sent->count(), copyOverExternal ? 2 : 1);
        QVERIFY(sentOverInternal(0));
        if (!copyOverExternal)
            return;
        QVERIFY(!sentOverInternal(1));
        const QList<QByteArray> internal = sentDatagrams(0);
        const QList<QByteArray> external = sentDatagrams(1);
        QCOMPARE(external.size(), internal.size());
        // Same block ID and bytes; only the source SFI (bytes 10 to 15) differs.
        for (int k = 0; k < internal.size(); ++k) {
            QCOMPARE(BinaryImageHeader::getSourceSFIFromHeader(external.at(k)), QString("AB1234"));
            QByteArray patched = external.at(k);
            patched.replace(10, 6, internal.at(k).mid(10, 6));
            QCOMPARE(patched, internal.at(k));
        }
        // The external copy uses no block ID of its own: the next image's internal emission, the
        // third one, gets the first image's ID plus one.
        m_controller->packBinaryMessageForSending(column, "DataType=Fil,", 1);
        QCOMPARE(BinaryImageHeader::getBlockIDFromHeader(sentDatagrams(2).first()),
                 BinaryImageHeader::getBlockIDFromHeader(internal.first()) + 1);
    }

    void statusTooLongIsNotSent()
    {
        const quint32 id = m_controller->currentBlockID();
        // A 1400-character status string makes the controller drop the image: nothing is emitted
        // and the block ID does not advance.
        m_controller->packBinaryMessageForSending(filteredColumn(10), QString(1400, 's'), 1);
        QCOMPARE(m_sent->count(), 0);
        QCOMPARE(m_controller->currentBlockID(), id);
    }

    void echoSenderIsConnectedOnce()
    {
        EchoSenderStub sender;
        QVERIFY(m_controller->connectEchoDataSender(&sender));
        // A second connect of the same sender returns false, so each emit below still yields only
        // one emission.
        QVERIFY(!m_controller->connectEchoDataSender(&sender));
        emit sender.sendingEchoBufferData(filteredColumn(4), "DataType=Fil,", 1);
        QCOMPARE(m_sent->count(), 1);
        // Standby takes the connection away; normal mode gives it back.
        QVERIFY(m_controller->disconnectEchoDataSender(&sender));
        emit sender.sendingEchoBufferData(filteredColumn(4), "DataType=Fil,", 1);
        QCOMPARE(m_sent->count(), 1);
        QVERIFY(m_controller->connectEchoDataSender(&sender));
        emit sender.sendingEchoBufferData(filteredColumn(4), "DataType=Fil,", 1);
        QCOMPARE(m_sent->count(), 2);
    }

    // The three images of one ping, from the echo data sender through the
    // datagrams into the receiving controller's input buffer.
    void echogramColumnRoundTrip()
    {
        EchoSenderStub sender;
        m_controller->connectEchoDataSender(&sender);
        // The display: its connected SFI is the junction box's internal one.
        FixedBinarySfis displaySfis;
        displaySfis.internal = "XX9998";
        displaySfis.paired = "KV9998";
        BinaryTransmissionController receiver;
        // Here the display is a second controller whose provider swaps internal and paired SFIs
        // relative to the junction box.
        receiver.setSfiProvider(&displaySfis);
        QSignalSpy images(receiver.binaryInputBuffer(), &BinaryInputBuffer::useBinaryMessage);
        // Feeds every datagram of each emission straight into the receiver, ignoring the interface
        // flag, so each emit completes the whole round trip before it returns.
        connect(m_controller.get(), &BinaryTransmissionController::sendDatagrams, &receiver,
                [&receiver](const QList<QByteArray>& datagrams, bool) {
                    for (const QByteArray& datagram : datagrams)
                        receiver.processRecievedBinaryDatagram(datagram);
                });

        const QString point = "12-12-2026,17-38-28-123,12.34,-100,-100,1,0,0,0,0,0";
        // A 5041-byte raw record that begins with the six bytes $NLRD, and is padded with 0xFF.
        QByteArray raw(5041, '\xFF');
        raw.replace(0, 6, "$NLRD,");
        QByteArray reduced;
        // Reduced echo bytes cycle through 0 to 254.
        for (int i = 0; i < 500; ++i)
            reduced.append(char(i % 255));
        const QByteArray filtered = filteredColumn(2500);
        emit sender.sendingEchoBufferData(raw, "DataType=Raw," + point, 2);
        emit sender.sendingEchoBufferData(reduced, "DataType=Ech," + point, 2);
        emit sender.sendingEchoBufferData(filtered, "DataType=Fil," + point, 2);

        QCOMPARE(images.count(), 3);
        // Bytes and info string arrive unchanged, but the receiver reports channel 1 for images
        // sent on channel 2.
        QCOMPARE(images.at(0), (QVariantList{raw, "DataType=Raw," + point, 1}));
        QCOMPARE(images.at(1), (QVariantList{reduced, "DataType=Ech," + point, 1}));
        QCOMPARE(images.at(2), (QVariantList{filtered, "DataType=Fil," + point, 1}));
    }

    // In the display, received images reach the echogram buffers, which pass
    // raw and filtered samples on to the echo scope with the channel counted from 0.
    void imagesReachTheEchogramBuffers()
    {
        // Delivery to the echogram buffers is only checked on the display build.
        if (!SystemInformation::instance().isSoftwareCU())
            QSKIP("only the display receives images");
        FixedBinarySfis displaySfis;
        BinaryTransmissionController receiver;
        receiver.setSfiProvider(&displaySfis);
        MultipleES_TransducersBuffer echogramBuffers(nullptr);
        QVERIFY(receiver.deliverImagesTo(&echogramBuffers));
        // A second delivery request for the same buffers returns false.
        QVERIFY(!receiver.deliverImagesTo(&echogramBuffers));
        QSignalSpy raw(&echogramBuffers, &MultipleES_TransducersBuffer::sendRawDataToScope);
        QSignalSpy filtered(&echogramBuffers, &MultipleES_TransducersBuffer::sendFilteredDataToScope);

        const QString point = "12-12-2026,17-38-28-123,12.34,-100,-100,1,0,0,0,0,0";
        const QByteArray record(5041, '\x11');
        const QByteArray samples = filteredColumn(2500);
        m_controller->packBinaryMessageForSending(record, "DataType=Raw," + point, 2);
        m_controller->packBinaryMessageForSending(samples, "DataType=Fil," + point, 1);
        // Replays every recorded emission into the receiver in the order it was sent.
        for (int i = 0; i < m_sent->count(); ++i) {
            for (const QByteArray& datagram : sentDatagrams(i))
                receiver.processRecievedBinaryDatagram(datagram);
        }
        QCOMPARE(raw.count(), 1);
        // The scope gets the info string without its DataType prefix, and channel 2 becomes 1; the
        // filtered image sent on channel 1 arrives as 0.
        QCOMPARE(raw.first(), (QVariantList{record, point, 1}));
        QCOMPARE(filtered.count(), 1);
        QCOMPARE(filtered.first(), (QVariantList{samples, point, 0}));
    }
};

ES_TEST(BinaryTransmissionControllerTest)
#include "binarytransmissioncontrollertest.moc"
