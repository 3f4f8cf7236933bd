/*
 * Checks how BinaryImageBlock cuts an image into UDP datagrams of at most 1460 bytes and puts it
 * back together. Each datagram starts with a 38-byte header. The first datagram also carries the
 * image descriptor, so it holds fewer image bytes than the rest. The sending block is built from
 * the image and header fields and yields its datagrams through parsedImageBlockMessage. A
 * default-built block fed those datagrams with appendImageSegment becomes complete and returns the
 * image, block ID, status and descriptor. Further tests cover the sequence-maximum hint, a status
 * too long for the first datagram, and per-segment acknowledgement flags.
 */
#include "net/binaryimageblock.h"
#include "testregistry.h"

#include <QTest>

namespace {
QByteArray patternImage(int size)
{
    QByteArray image(size, '\0');
    // (i × 7 + 3) % 251 repeats only every 251 bytes, out of step with the 1422-byte payload of a
    // datagram, so a segment put in the wrong place changes the result.
    for (int i = 0; i < size; ++i)
        image[i] = char((i * 7 + 3) % 251);
    return image;
}

BinaryImageBlock sendingBlock(const QByteArray& image, const QString& status = "DataType=Raw,")
{
    // Block ID 4242, source KV9998, destination XXXXXX, token RaUdP; the eighth argument, 1, is
    // the hint that hintRaisesTheMaximum raises to 3.
    return BinaryImageBlock(image, 4242, "KV9998", 1, 1, status, "XXXXXX", 1, "RaUdP");
}
}

class BinaryImageBlockTest : public QObject
{
    Q_OBJECT
private slots:
    void cutting_data()
    {
        QTest::addColumn<int>("imageSize");
        QTest::addColumn<int>("datagrams");
        QTest::addColumn<int>("lastDatagramSize");
        // A 13-character status gives a 54-byte descriptor: datagram 1 carries 1368 image bytes.
        QTest::newRow("empty image") << 0 << 1 << 38 + 54;
        QTest::newRow("one byte") << 1 << 1 << 38 + 54 + 1;
        // 38 + 54 + 1368 = 1460, the largest datagram.
        QTest::newRow("first datagram full") << 1368 << 1 << 1460;
        // The 1369th byte spills into datagram 2, which carries only its header and that byte.
        QTest::newRow("one byte more") << 1369 << 2 << 38 + 1;
        // Later datagrams carry 1460 − 38 = 1422 image bytes each: 1368 + 1422 = 2790.
        QTest::newRow("second datagram full") << 2790 << 2 << 1460;
        QTest::newRow("third datagram begun") << 2791 << 3 << 38 + 1;
        // 5041 − 1368 − 2 × 1422 = 829 bytes remain for datagram 4, which is 867 bytes long.
        QTest::newRow("transceiver record") << 5041 << 4 << 38 + (5041 - 1368 - 2 * 1422);
    }
    void cutting()
    {
        QFETCH(int, imageSize);
        QFETCH(int, datagrams);
        QFETCH(int, lastDatagramSize);
        const QByteArray image = patternImage(imageSize);
        const BinaryImageBlock block = sendingBlock(image);
        const QList<QByteArray> parts = block.parsedImageBlockMessage();
        QCOMPARE(parts.size(), datagrams);
        QCOMPARE(parts.last().size(), lastDatagramSize);
        // With the hint at 1, the maximum and the last segment number both equal the datagram
        // count.
        QCOMPARE(block.getSequenceMax(), quint32(datagrams));
        QCOMPARE(block.getLastSegmentNo(), quint32(datagrams));
        for (int k = 0; k < parts.size(); ++k) {
            const QByteArray& datagram = parts.at(k);
            QVERIFY(datagram.size() <= 1460);
            QCOMPARE(BinaryImageHeader::getDatagramNumberFromHeader(datagram), quint32(k + 1));
            QCOMPARE(BinaryImageHeader::getBlockMaxSequenceFromHeader(datagram), quint32(datagrams));
            QCOMPARE(BinaryImageHeader::getBlockIDFromHeader(datagram), 4242u);
            // The first 28 bytes, through the block ID, are the same in every datagram; only later
            // header bytes may differ.
            QCOMPARE(datagram.left(28), parts.first().left(28));
        }
        // The descriptor follows the 38-byte header in datagram 1 only.
        QCOMPARE(parts.first().mid(38, 54), block.imageDescriptor().getByteArray());

        // The receiving side, fed the same datagrams, gives back the image.
        BinaryImageBlock received;
        for (const QByteArray& datagram : parts)
            received.appendImageSegment(datagram);
        QVERIFY(received.isBlockComplete());
        QCOMPARE(received.getBinaryImageFromBlock(), image);
        QCOMPARE(received.imageBlockID(), 4242u);
        QCOMPARE(received.getStatusAndInformation(), QString("DataType=Raw,"));
        QCOMPARE(received.imageDescriptor().getImageLength(), quint32(imageSize));
        // heldImageBytes counts image bytes only, not headers or the descriptor.
        QCOMPARE(received.heldImageBytes(), qint64(imageSize));
    }

    void hintRaisesTheMaximum()
    {
        const BinaryImageBlock block(patternImage(10), 1, "KV9998", 1, 1, "DataType=Raw,", "XXXXXX", 3, "RrUdP");
        QCOMPARE(block.parsedImageBlockMessage().size(), 1);
        // A one-datagram image with hint 3 reports a maximum of 3, so the block waits for
        // datagrams 2 and 3 and is not complete.
        QCOMPARE(block.getSequenceMax(), 3u);
        QVERIFY(!block.isBlockComplete());
        QCOMPARE(block.getImageToken(), QString("RrUdP"));
    }

    void statusTooLongForTheFirstDatagram()
    {
        // 15 + 25 + S must leave room in 1422 bytes: a status of 1381 characters just fits.
        QCOMPARE(sendingBlock(patternImage(100), QString(1381, 'a')).parsedImageBlockMessage().size(), 2);
        // One character more and the list is empty: nothing is sent.
        QVERIFY(sendingBlock(patternImage(100), QString(1382, 'a')).parsedImageBlockMessage().isEmpty());
    }

    void blockWithoutFirstDatagramIsNeverComplete()
    {
        BinaryImageBlock block;
        // Without datagram 1 there is no descriptor, so the block stays incomplete and gives back
        // no bytes.
        QVERIFY(!block.isBlockComplete());
        QCOMPARE(block.getBinaryImageFromBlock(), QByteArray());
    }

    void acknowledgementFlags()
    {
        // 3000 bytes need three datagrams, since 1368 + 1422 = 2790.
        BinaryImageBlock block = sendingBlock(patternImage(3000));
        QCOMPARE(block.isAcked(), QList<bool>{false});
        QCOMPARE(block.unackedSegments().size(), 3);
        QVERIFY(!block.ackUdpSegment(5)); // no flag for it: nothing changes
        // Acknowledging segment 1 returns true and leaves two segments unacknowledged.
        QVERIFY(block.ackUdpSegment(1));
        QCOMPARE(block.unackedSegments().size(), 2);
    }
};

ES_TEST(BinaryImageBlockTest)
#include "binaryimageblocktest.moc"
