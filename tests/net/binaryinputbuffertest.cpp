/*
 * Feeds datagrams to BinaryInputBuffer and watches what it delivers through useBinaryMessage and
 * what it counts in the process-wide ErrorLogger. init gives each test a fresh buffer with the
 * fixed SFI provider, a signal spy, and a snapshot of four error totals, so counts are read as
 * differences from that snapshot. Each imageTimeout call acts as a tick that ages held blocks; a
 * block is dropped after five ticks, with a missing-datagram count if it was incomplete. The tests
 * cover arrival orders, duplicates, wrong lengths, malformed headers and descriptors, foreign
 * traffic, acknowledgement requests, the cap on held blocks, and a long seeded run of mutated
 * traffic.
 */
#include "net/binaryimageblock.h"
#include "net/binaryimagehelpernamespace.h"
#include "net/binaryinputbuffer.h"
#include "binarytestsupport.h"
#include "logging/inputerrorlogger.h"
#include "net/errorlogger.h"
#include "testregistry.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
// The source SFI these tests treat as connected; traffic from others, such as AB1234, is expected
// to vanish without a count.
const QString kPairedSfi = "KV9998";

int errorCount(BinaryOverUdpErrorType id)
{
    // Totals in the ErrorLogger singleton live across tests, so tests compare them against the
    // snapshot init takes.
    return ErrorLogger::instance()->getUdpTotalOfType(id);
}

QByteArray imageOfSize(int size, int seed = 0)
{
    QByteArray image(size, '\0');
    for (int i = 0; i < size; ++i)
        image[i] = char((i * 13 + seed * 31 + 5) % 256);
    return image;
}

QList<QByteArray> datagramsOf(const QByteArray& image, quint32 blockID, const QString& status = "DataType=Ech,",
                              quint32 channel = 1, const QString& source = kPairedSfi,
                              const QString& token = "RaUdP", const QString& destination = "XXXXXX")
{
    // Cuts the image with a sending block using hint 1, so the datagrams match the ones the
    // BinaryImageBlock tests check.
    return BinaryImageBlock(image, blockID, source, channel, 1, status, destination, 1, token)
        .parsedImageBlockMessage();
}

// Swallows the debug lines of a long run of faulty datagrams.
void quietHandler(QtMsgType, const QMessageLogContext&, const QString&) {}
}

class BinaryInputBufferTest : public QObject
{
    Q_OBJECT
private:
    // Provider handed to each new buffer in init.
    FixedBinarySfis m_sfis;
    // The buffer and its spy are rebuilt in init and destroyed in cleanup, so no held block or
    // spied signal carries over between tests or data rows.
    std::unique_ptr<BinaryInputBuffer> m_buffer;
    std::unique_ptr<QSignalSpy> m_images;
    // Error totals at init time for the four kinds counted here.
    QMap<BinaryOverUdpErrorType, int> m_before;

    int errorsSinceInit(BinaryOverUdpErrorType id) const { return errorCount(id) - m_before.value(id); }
    int allErrorsSinceInit() const
    {
        // Sum of the four counted kinds since init; tests that expect no other fault compare it
        // with the one count they do expect.
        return errorsSinceInit(BinaryImageLengthError) + errorsSinceInit(BinaryImageIncompleteError)
            + errorsSinceInit(BinaryDatagramHeaderError) + errorsSinceInit(BinaryDatagramTooLongError);
    }
    void feed(const QList<QByteArray>& datagrams)
    {
        for (const QByteArray& datagram : datagrams)
            m_buffer->add(datagram);
    }
    void ticks(int count)
    {
        // Each imageTimeout call is one tick; arrivalOrders shows that a held block survives four
        // ticks and is gone after the fifth.
        for (int i = 0; i < count; ++i)
            m_buffer->imageTimeout();
    }

private slots:
    void init()
    {
        // A fresh buffer for every row; the spy is attached before any datagram is fed, so no
        // delivery is missed.
        m_buffer = std::make_unique<BinaryInputBuffer>(1000);
        m_buffer->setSfiProvider(&m_sfis);
        m_images = std::make_unique<QSignalSpy>(m_buffer.get(), &BinaryInputBuffer::useBinaryMessage);
        for (BinaryOverUdpErrorType id : {BinaryImageLengthError, BinaryImageIncompleteError,
                                          BinaryDatagramHeaderError, BinaryDatagramTooLongError})
            m_before[id] = errorCount(id);
    }
    void cleanup()
    {
        // The spy goes first, then the buffer it watches.
        m_images.reset();
        m_buffer.reset();
    }

    void interleavedImagesAreDelivered()
    {
        const QByteArray first = imageOfSize(3000, 1);
        const QByteArray second = imageOfSize(2000, 2);
        const QList<QByteArray> a = datagramsOf(first, 7, "DataType=Raw,", 1);
        const QList<QByteArray> b = datagramsOf(second, 8, "DataType=Fil,", 2);
        // 3000 bytes need three datagrams and 2000 need two, since 1368 + 1422 = 2790.
        QCOMPARE(a.size(), 3);
        QCOMPARE(b.size(), 2);
        // The second image completes with b[1], before a[2] finishes the first, so it is delivered
        // first.
        feed({a[0], b[0], a[1], b[1], a[2]});

        QCOMPARE(m_images->count(), 2);
        // Each delivery carries the image, the descriptor status and the channel minus one:
        // channel 2 arrives as 1 and channel 1 as 0.
        QCOMPARE(m_images->at(0), (QVariantList{second, QString("DataType=Fil,"), 1}));
        QCOMPARE(m_images->at(1), (QVariantList{first, QString("DataType=Raw,"), 0}));
        QCOMPARE(allErrorsSinceInit(), 0);
    }

    void arrivalOrders_data()
    {
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<int>("delivered");
        QTest::addColumn<int>("missing");
        // Each row gives the order in which datagrams 1 to 3 are added, the deliveries expected,
        // and the missing-datagram errors counted at timeout.
        QTest::newRow("in order") << QList<int>{1, 2, 3} << 1 << 0;
        // Datagram 3 before datagram 2 spoils the block: the late datagram 2 does not complete it.
        QTest::newRow("out of order") << QList<int>{1, 3, 2} << 0 << 1;
        QTest::newRow("middle one lost") << QList<int>{1, 3} << 0 << 1;
        QTest::newRow("first one lost") << QList<int>{2, 3} << 0 << 1;
        QTest::newRow("first repeated while incomplete") << QList<int>{1, 1, 2, 3} << 1 << 0;
        // A datagram arriving before datagram 1 leaves no trace; the 1, 2, 3 that follow still
        // deliver the image.
        QTest::newRow("a later one before the first") << QList<int>{2, 1, 2, 3} << 1 << 0;
        QTest::newRow("last one repeated") << QList<int>{1, 2, 3, 3} << 1 << 0;
        // A second full copy is not delivered again while the first block is held.
        QTest::newRow("whole image twice") << QList<int>{1, 2, 3, 1, 2, 3} << 1 << 0;
    }
    void arrivalOrders()
    {
        QFETCH(QList<int>, order);
        QFETCH(int, delivered);
        QFETCH(int, missing);
        const QByteArray image = imageOfSize(2800);
        const QList<QByteArray> datagrams = datagramsOf(image, 99);
        QCOMPARE(datagrams.size(), 3);
        for (int number : order)
            m_buffer->add(datagrams.at(number - 1));
        QCOMPARE(m_images->count(), delivered);
        if (delivered)
            QCOMPARE(m_images->first().first().toByteArray(), image);

        // An incomplete block lives through four ticks and is dropped on the fifth.
        ticks(4);
        QCOMPARE(errorsSinceInit(BinaryImageIncompleteError), 0);
        // Block 99 is still held after four ticks even when it was delivered, which is how late
        // copies are recognized.
        QCOMPARE(m_buffer->containsImageBlock(99), true);
        if (missing)
            QTest::ignoreMessage(QtDebugMsg, "Missing datagram error!");
        ticks(1);
        QCOMPARE(errorsSinceInit(BinaryImageIncompleteError), missing);
        // The fifth tick empties the buffer whether or not the image was delivered.
        QCOMPARE(m_buffer->size(), 0);
        QCOMPARE(m_images->count(), delivered);
        QCOMPARE(allErrorsSinceInit(), missing);
    }

    void lateCopyOfAOneDatagramImageIsNotDeliveredAgain()
    {
        const QList<QByteArray> datagrams = datagramsOf(imageOfSize(100), 5);
        QCOMPARE(datagrams.size(), 1);
        feed(datagrams);
        ticks(1);
        // Copies fed at tick 1 and tick 4 fall inside the block's five-tick life and are not
        // delivered. The fifth tick, counted from the first arrival, still removes the block, so
        // the copies do not extend its life.
        feed(datagrams);
        ticks(3);
        feed(datagrams);
        QCOMPARE(m_images->count(), 1);
        ticks(1);
        QCOMPARE(m_buffer->size(), 0);
        QCOMPARE(allErrorsSinceInit(), 0);
    }

    void emptyImageAndBlockIdWrap()
    {
        // Block ID 4294967295, the largest, carries an empty image: its single datagram holds only
        // header and descriptor and still delivers an empty array.
        feed(datagramsOf(QByteArray(), 4294967295u, "DataType=Ech,", 2));
        // The next ID wraps to 0 and is taken as a new block, not confused with the previous one.
        feed(datagramsOf(imageOfSize(10), 0, "DataType=Ech,", 2));
        QCOMPARE(m_images->count(), 2);
        QCOMPARE(m_images->at(0).at(0).toByteArray(), QByteArray());
        // Channel 2 is delivered as 1.
        QCOMPARE(m_images->at(0).at(2).toInt(), 1);
        QCOMPARE(m_images->at(1).at(0).toByteArray(), imageOfSize(10));
    }

    void wrongImageLength_data()
    {
        QTest::addColumn<quint32>("announced");
        QTest::newRow("image longer than announced") << 1999u;
        QTest::newRow("image shorter than announced") << 2001u;
    }
    void wrongImageLength()
    {
        QFETCH(quint32, announced);
        QList<QByteArray> datagrams = datagramsOf(imageOfSize(2000), 11);
        // Offset 38 + 4 is the image-length field of the descriptor in datagram 1; it is set one
        // byte off from the real 2000.
        datagrams[0].replace(38 + 4, 4, BinaryImageHelperNamespace::uintToByteArray(announced, 4));
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QString("Wrong size of binary image: 2000 != %1").arg(announced)));
        feed(datagrams);
        feed(datagrams); // late copies belong to the rejected image and count nothing more
        QCOMPARE(m_images->count(), 0);
        QCOMPARE(errorsSinceInit(BinaryImageLengthError), 1);
        ticks(5);
        // The refused block leaves no missing-datagram count at timeout, so the total stays 1.
        QCOMPARE(allErrorsSinceInit(), 1);
        QCOMPARE(m_buffer->size(), 0);
    }

    void oversizedImageIsRejectedBeforeItGrows()
    {
        // An image announced as 10 bytes whose datagrams keep coming is given up at its second datagram.
        QList<QByteArray> datagrams = datagramsOf(imageOfSize(5000), 12);
        // The announced length becomes 1400. Datagram 1 holds 1368 bytes, within it. Datagram 2
        // brings the total to 1368 + 1422 = 2790, over it, so the image is refused there, and
        // datagrams 3 and 4 add nothing.
        datagrams[0].replace(38 + 4, 4, BinaryImageHelperNamespace::uintToByteArray(1400, 4));
        QTest::ignoreMessage(QtDebugMsg, "Wrong size of binary image: 2790 != 1400");
        feed(datagrams);
        QCOMPARE(errorsSinceInit(BinaryImageLengthError), 1);
        QCOMPARE(allErrorsSinceInit(), 1);
    }

    void malformedDatagrams_data()
    {
        // Each row names the datagram to damage, the bytes patched in at an offset, a length to
        // cut it to (-1 keeps it whole), and the missing-datagram errors expected at timeout.
        QTest::addColumn<int>("imageSize");
        QTest::addColumn<int>("datagram");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("patch");
        QTest::addColumn<int>("cutTo");
        QTest::addColumn<int>("missing");
        auto u32 = [](quint32 v) { return BinaryImageHelperNamespace::uintToByteArray(v, 4); };
        const QByteArray none;
        // One-datagram images: the faulty datagram is the whole image.
        QTest::newRow("empty datagram") << 100 << 0 << 0 << none << 0 << 0;
        QTest::newRow("header cut") << 100 << 0 << 0 << none << 37 << 0;
        QTest::newRow("other token") << 100 << 0 << 0 << QByteArray("UdPbC") << -1 << 0;
        QTest::newRow("version 3") << 100 << 0 << 6 << QByteArray::fromHex("0003") << -1 << 0;
        QTest::newRow("source SFI malformed") << 100 << 0 << 10 << QByteArray("A12345") << -1 << 0;
        QTest::newRow("destination three letters") << 100 << 0 << 16 << QByteArray("ABC123") << -1 << 0;
        // Offsets 28 and 32 hold the datagram number and the maximum; a one-datagram image has
        // maximum 1.
        QTest::newRow("datagram number 0") << 100 << 0 << 28 << u32(0) << -1 << 0;
        QTest::newRow("number beyond the maximum") << 100 << 0 << 28 << u32(2) << -1 << 0;
        QTest::newRow("maximum 0") << 100 << 0 << 32 << u32(0) << -1 << 0;
        // 4000000000 passes the nonzero check but is refused as a maximum.
        QTest::newRow("maximum beyond the limit") << 100 << 0 << 32 << u32(4000000000u) << -1 << 0;
        QTest::newRow("channel 0") << 100 << 0 << 37 << QByteArray(1, '\0') << -1 << 0;
        // 38 + 20 bytes: the header is whole, but the descriptor stops after its first 20 bytes.
        QTest::newRow("descriptor cut") << 100 << 0 << 0 << none << 38 + 20 << 0;
        // The descriptor length at offset 38 is set to more than the datagram holds, below the
        // 13-byte fixed part, or to the 32-bit maximum.
        QTest::newRow("descriptor length beyond the datagram") << 100 << 0 << 38 << u32(5000) << -1 << 0;
        QTest::newRow("descriptor length below its fixed part") << 100 << 0 << 38 << u32(3) << -1 << 0;
        QTest::newRow("descriptor length 4 GB") << 100 << 0 << 38 << u32(0xFFFFFFFFu) << -1 << 0;
        // Offset 38 + 12 is the one-byte type length.
        QTest::newRow("type length beyond the descriptor") << 100 << 0 << 38 + 12 << QByteArray("\xff") << -1 << 0;
        // An image length of 0x7FFFFFFF is refused as a header fault, not as a length error.
        QTest::newRow("image length beyond the limit") << 100 << 0 << 38 + 4 << u32(0x7FFFFFFFu) << -1 << 0;
        // Three-datagram images: a faulty later datagram leaves its image incomplete.
        QTest::newRow("later datagram with another maximum") << 2800 << 1 << 32 << u32(4) << -1 << 1;
        QTest::newRow("later datagram beyond the maximum") << 2800 << 2 << 28 << u32(4) << -1 << 1;
        QTest::newRow("later datagram with bad token") << 2800 << 1 << 0 << QByteArray("XaUdP") << -1 << 1;
        // With datagram 1 refused for its token, datagrams 2 and 3 are still held and counted as
        // one incomplete image.
        QTest::newRow("first datagram with bad token") << 2800 << 0 << 0 << QByteArray("XaUdP") << -1 << 1;
        // A refused descriptor in datagram 1 leaves no incomplete count for datagrams 2 and 3.
        QTest::newRow("first datagram's descriptor malformed") << 2800 << 0 << 38 << u32(3) << -1 << 0;
    }
    void malformedDatagrams()
    {
        QFETCH(int, imageSize);
        QFETCH(int, datagram);
        QFETCH(int, offset);
        QFETCH(QByteArray, patch);
        QFETCH(int, cutTo);
        QFETCH(int, missing);
        QList<QByteArray> datagrams = datagramsOf(imageOfSize(imageSize), 21);
        // A reference, so the patch changes the datagram that is actually fed.
        QByteArray& faulty = datagrams[datagram];
        faulty.replace(offset, patch.size(), patch);
        if (cutTo >= 0)
            faulty.truncate(cutTo);
        QTest::ignoreMessage(QtDebugMsg, "Wrong HEADER of binary datagram: ");
        feed(datagrams);
        // One header error for the damaged datagram, and no delivery.
        QCOMPARE(errorsSinceInit(BinaryDatagramHeaderError), 1);
        QCOMPARE(m_images->count(), 0);
        ticks(5);
        QCOMPARE(errorsSinceInit(BinaryImageIncompleteError), missing);
        QCOMPARE(allErrorsSinceInit(), 1 + missing);
        // After five ticks nothing is held, in any row.
        QCOMPARE(m_buffer->size(), 0);
    }

    void receiversAndSources_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<quint32>("messageType");
        QTest::addColumn<bool>("delivered");
        QTest::newRow("any receiver") << kPairedSfi << "XXXXXX" << 1u << true;
        // A named receiver is accepted even in lower case.
        QTest::newRow("named receiver in lower case") << kPairedSfi << "ab1234" << 1u << true;
        QTest::newRow("source not connected") << "AB1234" << "XXXXXX" << 1u << false;
        QTest::newRow("message type 2") << kPairedSfi << "XXXXXX" << 2u << false;
    }
    void receiversAndSources()
    {
        QFETCH(QString, source);
        QFETCH(QString, destination);
        QFETCH(quint32, messageType);
        QFETCH(bool, delivered);
        QList<QByteArray> datagrams = datagramsOf(imageOfSize(3000), 31, "DataType=Ech,", 1, source, "RaUdP", destination);
        for (QByteArray& datagram : datagrams)
            datagram.replace(22, 2, BinaryImageHelperNamespace::uintToByteArray(messageType, 2));
        feed(datagrams);
        QCOMPARE(m_images->count(), delivered ? 1 : 0);
        // A datagram that is not for us leaves no trace: no block, no count.
        ticks(5);
        QCOMPARE(allErrorsSinceInit(), 0);
        QCOMPARE(m_buffer->size(), 0);
    }

    void tooLongDatagram()
    {
        // 1368 image bytes fill the first datagram to exactly 1460, the largest size accepted.
        QByteArray datagram = datagramsOf(imageOfSize(1368), 41).first();
        QCOMPARE(datagram.size(), 1460);
        m_buffer->add(datagram);
        QTest::ignoreMessage(QtDebugMsg, "UDP datagram (binary) size: 1461 is greater than MAX_UDP_SIZE (1460)!");
        // The first datagram of a 1369-byte image is also 1460 bytes; the extra byte makes it
        // 1461, which is refused with a too-long count, while the earlier image was still
        // delivered.
        m_buffer->add(datagramsOf(imageOfSize(1369), 42).first() + 'x');
        QCOMPARE(m_images->count(), 1);
        QCOMPARE(errorsSinceInit(BinaryDatagramTooLongError), 1);
    }

    void ackRequestDoesNotStopReception()
    {
        // The RrUdP token asks for acknowledgements: one signal per datagram, each carrying that
        // datagram's bytes.
        QSignalSpy acks(m_buffer.get(), &BinaryInputBuffer::emitBinaryAckSignal);
        const QList<QByteArray> datagrams = datagramsOf(imageOfSize(2000), 51, "DataType=Ech,", 1, kPairedSfi, "RrUdP");
        feed(datagrams);
        QCOMPARE(acks.count(), 2);
        QCOMPARE(acks.at(1).first().toByteArray(), datagrams.at(1));
        QCOMPARE(m_images->count(), 1);
    }

    void errorsAreRecordedInTheInputErrorLog()
    {
        InputErrorLogger log(QString(), 10);
        // From here on, faults are also written to this log.
        m_buffer->setInputErrorLogger(&log);
        QByteArray datagram = datagramsOf(imageOfSize(10), 61).first();
        // Version 3 at offsets 6 and 7 makes a header fault, which leaves a record.
        datagram.replace(6, 2, QByteArray::fromHex("0003"));
        m_buffer->add(datagram);
        ticks(1);
        // Only datagram 1 of a two-datagram image, so it is incomplete after five ticks.
        m_buffer->add(datagramsOf(imageOfSize(2000), 62).first());
        ticks(5);
        // The text ends at the datagram's first NUL byte: the token. A missing datagram is only counted.
        QCOMPARE(log.udpBinaryDatagramRecords(), QStringList{"82: RaUdP"});
        QCOMPARE(errorsSinceInit(BinaryImageIncompleteError), 1);
    }

    void heldBlocksAreBounded()
    {
        // First datagrams of 200 two-datagram images whose second datagrams never come.
        for (quint32 id = 0; id < 200; ++id)
            m_buffer->add(datagramsOf(imageOfSize(2000), 1000 + id).first());
        // The buffer holds no more than kMaxHeldBlocks blocks, however many first datagrams
        // arrive.
        QCOMPARE(m_buffer->size(), BinaryInputBuffer::kMaxHeldBlocks);
        // Every image pushed out counts as missing a datagram, the newest are still held.
        QCOMPARE(errorsSinceInit(BinaryImageIncompleteError), 200 - BinaryInputBuffer::kMaxHeldBlocks);
        // The oldest blocks are pushed out first: 1199, the last one added, stays, and 1000, the
        // first, is gone.
        QVERIFY(m_buffer->containsImageBlock(1199));
        QVERIFY(!m_buffer->containsImageBlock(1000));
    }

    // Seeded mutations of valid traffic: no crash, no out-of-bounds read (under
    // the sanitizers), every detectable fault counted at once, whatever is
    // delivered is exactly an image that was sent, and every image that reached
    // the buffer is either delivered or counted.
    void mutatedTraffic()
    {
        // Kinds of damage applied to a datagram; None leaves it as sent, and MutationCount only
        // bounds the random choice.
        enum Mutation { None, Token, Version, Source, Destination, NumberZero, NumberBeyond, MaxZero, ChannelZero,
                        CutHeader, TooLong, DescriptorLength, ImageLength, TypeLength, MaxChanged, Drop, Duplicate,
                        Foreign, MutationCount };
        // What was sent under each block ID, so each delivery can be checked against it.
        struct Sent { QByteArray image; QString status; int channel; };
        // A fixed seed makes every run feed the same traffic.
        QRandomGenerator random(20261212);
        QHash<quint32, Sent> sent;
        QSet<quint32> damaged;         // images that may go undelivered
        QSet<quint32> statusMayDiffer; // descriptors whose type length was changed
        QHash<quint32, int> reaching;  // datagrams of an image that came from the connected source
        QSet<quint32> deliveredIds;
        int wrongDeliveries = 0;
        connect(m_buffer.get(), &BinaryInputBuffer::useBinaryMessage, this,
                [&](const QByteArray& image, const QString& info, int channel) {
                    // The status is built below as DataType=Ech,<blockID>,<size>, so its second
                    // comma-separated field names the block: DataType=Ech,4294966795,12 gives
                    // 4294966795.
                    const quint32 id = info.section(',', 1, 1).toUInt();
                    const Sent original = sent.value(id);
                    // A changed type length moves the place the status is read from, so its text
                    // may differ from the one sent.
                    const bool statusOk = info == original.status || statusMayDiffer.contains(id);
                    // Counted as wrong: a second delivery of one ID, other image bytes, another
                    // status, or a channel that is not one less than the one sent.
                    if (deliveredIds.contains(id) || image != original.image || !statusOk
                        || channel != original.channel - 1)
                        ++wrongDeliveries;
                    deliveredIds.insert(id);
                });

        // Hides the many debug lines; the earlier handler is put back after the loop.
        const QtMessageHandler previous = qInstallMessageHandler(quietHandler);
        int datagramsFed = 0;
        // 4294967295 − 500 = 4294966795; after 500 images the IDs wrap past 0.
        quint32 blockID = 4294967295u - 500; // runs through the wrap-around
        while (datagramsFed < 100000) {
            // A burst of up to four images whose datagrams are interleaved.
            QList<QPair<quint32, QByteArray>> burst;
            // One to four images per burst, each of 0 to 5999 bytes, on channel 1 or 2.
            const int images = 1 + int(random.bounded(4));
            for (int i = 0; i < images; ++i, ++blockID) {
                const int size = int(random.bounded(6000));
                const int channel = 1 + int(random.bounded(2));
                const QString status = QString("DataType=Ech,%1,%2").arg(blockID).arg(size);
                // blockID % 97 as the seed varies the bytes between images of equal size.
                const Sent original{imageOfSize(size, int(blockID % 97)), status, channel};
                sent.insert(blockID, original);
                const QList<QByteArray> datagrams = datagramsOf(original.image, blockID, status, quint32(channel));
                // Each image's datagrams go into the burst at increasing positions. After each
                // insert, the next position lies between one past the last one and the end, so one
                // image's datagrams keep their order while other images' datagrams fall between
                // them.
                int position = int(random.bounded(burst.size() + 1));
                for (const QByteArray& datagram : datagrams) {
                    burst.insert(position, qMakePair(blockID, datagram));
                    position += 1 + int(random.bounded(burst.size() - position));
                }
            }
            for (const auto& item : qAsConst(burst)) {
                using namespace BinaryImageHelperNamespace;
                const quint32 id = item.first;
                QByteArray datagram = item.second;
                // One datagram in four is damaged; bounded(MutationCount − 1) + 1 picks evenly
                // among the 17 kinds after None.
                Mutation mutation = random.bounded(4) == 0 ? Mutation(1 + random.bounded(MutationCount - 1)) : None;
                // Number and maximum are read before the damage can change them.
                const quint32 number = BinaryImageHeader::getDatagramNumberFromHeader(datagram);
                const quint32 maximum = BinaryImageHeader::getBlockMaxSequenceFromHeader(datagram);
                // The descriptor is only in the first datagram; elsewhere these bytes are image data.
                if (number != 1 && (mutation == DescriptorLength || mutation == ImageLength || mutation == TypeLength))
                    mutation = None;
                bool headerError = false;
                switch (mutation) {
                case Token:
                    datagram[int(random.bounded(5))] = char('a' + random.bounded(26));
                    // A random lower-case letter can match the byte it replaces (the a or d of
                    // RaUdP), so the header itself decides whether this is a fault.
                    headerError = BinaryImageHeader(datagram).hasErrors();
                    break;
                case Version:
                    // 3 to 60002, never the accepted 2.
                    datagram.replace(6, 2, uintToByteArray(3 + random.bounded(60000), 2));
                    headerError = true;
                    break;
                case Source:
                    datagram.replace(10, 6, QByteArray("9X9998"));
                    headerError = true;
                    break;
                case Destination:
                    datagram.replace(16, 6, QByteArray("XXXXX1"));
                    headerError = true;
                    break;
                case NumberZero:
                    datagram.replace(28, 4, QByteArray(4, '\0'));
                    headerError = true;
                    break;
                case NumberBeyond:
                    // One to 1000 past the maximum.
                    datagram.replace(28, 4, uintToByteArray(maximum + 1 + random.bounded(1000), 4));
                    headerError = true;
                    break;
                case MaxZero:
                    datagram.replace(32, 4, QByteArray(4, '\0'));
                    headerError = true;
                    break;
                case ChannelZero:
                    datagram[37] = '\0';
                    headerError = true;
                    break;
                case CutHeader:
                    // 0 to 37 bytes, shorter than the 38-byte header.
                    datagram.truncate(int(random.bounded(38)));
                    headerError = true;
                    break;
                case TooLong:
                    // Grows the datagram to between 1461 and 1660 bytes, over the 1460 limit.
                    datagram.append(QByteArray(1461 - datagram.size() + int(random.bounded(200)), '\x55'));
                    break;
                case DescriptorLength:
                    // Random descriptor or image lengths may or may not be detectable, so no
                    // immediate count is expected; the image is only marked as damaged.
                    datagram.replace(38, 4, uintToByteArray(random.generate(), 4));
                    break;
                case ImageLength:
                    datagram.replace(42, 4, uintToByteArray(random.generate(), 4));
                    break;
                case TypeLength:
                    // Byte 50 is the descriptor's type length (38 + 12).
                    datagram[50] = char(random.bounded(256));
                    statusMayDiffer.insert(id);
                    break;
                case MaxChanged:
                    // A maximum from number to number + 4, which may equal the real one.
                    datagram.replace(32, 4, uintToByteArray(number + random.bounded(5), 4));
                    break;
                case Foreign:
                    // A source that is not connected: nothing may be counted for it.
                    datagram.replace(10, 6, QByteArray("AB1234"));
                    break;
                case None:
                case Drop:
                case Duplicate:
                case MutationCount:
                    break;
                }
                // Every kind but Duplicate, Drop included, may leave the image undelivered.
                if (mutation != None && mutation != Duplicate)
                    damaged.insert(id);
                ++datagramsFed;
                if (mutation == Drop)
                    continue;
                // Only datagrams fed from the connected source count as reaching the buffer.
                if (mutation != Foreign)
                    ++reaching[id];

                // Totals taken just before add, so the counts this one datagram causes can be
                // checked at once.
                const int headerBefore = errorCount(BinaryDatagramHeaderError);
                const int tooLongBefore = errorCount(BinaryDatagramTooLongError);
                const int allBefore = allErrorsSinceInit();
                m_buffer->add(datagram);
                if (mutation == Duplicate) {
                    // The same datagram twice in a row.
                    m_buffer->add(datagram);
                    ++datagramsFed;
                }
                // Only the kinds whose fault is certain are checked here; the others may show up
                // later as length or incomplete errors.
                if (headerError || mutation == TooLong) {
                    QCOMPARE(errorCount(BinaryDatagramHeaderError) - headerBefore, headerError ? 1 : 0);
                    QCOMPARE(errorCount(BinaryDatagramTooLongError) - tooLongBefore, mutation == TooLong ? 1 : 0);
                }
                // A foreign datagram adds to no count.
                if (mutation == Foreign)
                    QCOMPARE(allErrorsSinceInit(), allBefore);
            }
            // One tick per burst, so held blocks age across bursts.
            m_buffer->imageTimeout();
            QVERIFY(m_buffer->size() <= BinaryInputBuffer::kMaxHeldBlocks);
        }
        // Six ticks outlast the five-tick life of every held block.
        ticks(6);
        qInstallMessageHandler(previous);

        QCOMPARE(wrongDeliveries, 0);
        QCOMPARE(m_buffer->size(), 0);
        int undelivered = 0;
        int silentlyLost = 0;
        for (auto it = sent.cbegin(); it != sent.cend(); ++it) {
            if (deliveredIds.contains(it.key()))
                continue;
            // An undelivered image must have had at least one of its datagrams damaged or dropped.
            QVERIFY2(damaged.contains(it.key()), qPrintable(QString("undamaged image %1 lost").arg(it.key())));
            ++undelivered;
            // Every datagram of this image was dropped or foreign, so the buffer never saw it.
            if (reaching.value(it.key()) == 0)
                ++silentlyLost;
        }
        // Checks that the mutations really did cost images.
        QVERIFY(undelivered > 1000);
        // An image of which at least one datagram reached the buffer is delivered or leaves a count.
        QVERIFY2(allErrorsSinceInit() >= undelivered - silentlyLost,
                 qPrintable(QString("%1 errors for %2 lost images").arg(allErrorsSinceInit()).arg(undelivered - silentlyLost)));
    }
};

ES_TEST(BinaryInputBufferTest)
#include "binaryinputbuffertest.moc"
