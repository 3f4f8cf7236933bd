/*
 * Checks the byte formats beneath the binary image datagrams: the big-endian integer helpers, the
 * 38-byte datagram header, and the image descriptor that follows it in the first datagram. Headers
 * are built through BinaryImageHeader's constructor and setters. They are read back through an
 * instance parsed from bytes and through static getters that take raw bytes. Single bytes of a
 * valid sample header are patched to see which changes hasErrors reports. Descriptors are encoded
 * and decoded, then given cut or inconsistent length fields, which isWellFormed must refuse
 * without reading past the bytes.
 */
#include "net/binaryimagedescriptor.h"
#include "net/binaryimageheader.h"
#include "net/binaryimagehelpernamespace.h"
#include "testregistry.h"

#include <QTest>

using namespace BinaryImageHelperNamespace;

namespace {
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// A valid header of one datagram as a receiver sees it, for patching single bytes.
QByteArray sampleHeader()
{
    // Block ID 258 with a maximum of 3, as datagram number 1; headerBytes below spells out every
    // byte.
    return BinaryImageHeader(258, 3, "KV9998", 2, 1, "XXXXXX", "RaUdP", 1).getDatagramHeaderByteArray(1);
}
}

class BinaryImageFormatTest : public QObject
{
    Q_OBJECT
private slots:
    void integerFields_data()
    {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<int>("width");
        QTest::addColumn<QByteArray>("bytes");
        // Fields are big-endian: 258 = 0x0102 lands in the last two of four bytes.
        QTest::newRow("block id 258") << 258u << 4 << hex("00000102");
        QTest::newRow("two bytes") << 60021u << 2 << hex("ea75");
        // A narrow field keeps the low bytes: 0x12345678 in two bytes is 56 78.
        QTest::newRow("two bytes keep the low ones") << 0x12345678u << 2 << hex("5678");
        QTest::newRow("one byte") << 255u << 1 << hex("ff");
        // Wider than four bytes, the value is padded with leading zeros.
        QTest::newRow("six bytes pad on the left") << 0x01020304u << 6 << hex("000001020304");
        QTest::newRow("largest") << 4294967295u << 4 << hex("ffffffff");
    }
    void integerFields()
    {
        QFETCH(quint32, value);
        QFETCH(int, width);
        QFETCH(QByteArray, bytes);
        QCOMPARE(uintToByteArray(value, width), bytes);
        // Only the low 8 × width bits survive a narrow field. Width 2 gives mask 0xFFFF, so
        // 0x12345678 reads back as 0x5678. Widths of four or more keep all 32 bits, which also
        // avoids a shift by 32, undefined in C++.
        const quint32 mask = width >= 4 ? 0xFFFFFFFFu : (1u << (8 * width)) - 1;
        QCOMPARE(byteArrayToUint(bytes), value & mask);
    }

    void byteOrderHelpers()
    {
        // byteArrayFixLength keeps the rightmost bytes when cutting and adds zeros on the left
        // when growing, as a big-endian value needs.
        QCOMPARE(byteArrayFixLength(hex("010203"), 2), hex("0203"));
        QCOMPARE(byteArrayFixLength(hex("01"), 3), hex("000001"));
        QCOMPARE(reverseByteOrder(hex("010203")), hex("030201"));
        const quint32 value = 0x01020304;
        // The four bytes of value in the host's own order, so each conversion is checked against a
        // known result on any host.
        const QByteArray host(reinterpret_cast<const char*>(&value), 4);
        QCOMPARE(toBigEndian(host), hex("01020304"));
        QCOMPARE(toLittleEndian(host), hex("04030201"));
        // A field cut off by the end of the bytes reads its missing low bytes as 0, never beyond the end.
        QCOMPARE(readField(hex("0102"), 0, 4), 0x01020000u);
        // An offset past the end yields 0.
        QCOMPARE(readField(hex("0102"), 5, 4), 0u);
    }

    void headerBytes()
    {
        const QByteArray header = sampleHeader();
        QCOMPARE(header.size(), 38);
        // Token RaUdP plus NUL (bytes 0–5), version 2, header length 38, source and destination
        // SFIs (10–21), message type 1, block ID 258, datagram number 1, maximum 3, then device 1
        // and channel 2 as single bytes.
        QCOMPARE(header, QByteArray("RaUdP\0", 6) + hex("0002") + hex("0026") + QByteArray("KV9998XXXXXX")
                     + hex("0001") + hex("00000102") + hex("00000001") + hex("00000003") + hex("01") + hex("02"));
        // Short SFIs are padded with NUL bytes, long ones cut to six characters.
        const QByteArray padded = BinaryImageHeader(0, 1, "AB12", 1, 1, "XXXXXXXX", "RaUdP", 1).getHeaderBase();
        // Offsets 10 to 21 hold both SFIs: AB12 plus two NULs, then the destination cut from eight
        // X to six.
        QCOMPARE(padded.mid(10, 12), QByteArray("AB12\0\0XXXXXX", 12));
    }

    void settersPrepareTheSharedBytes()
    {
        BinaryImageHeader header(1, 1, "KV9998", 1, 1, "XXXXXX", "RaUdP", 1);
        // Setters after construction change the bytes that every later getDatagramHeaderByteArray
        // call returns; the datagram number comes with each call.
        header.setBlockID(258);
        header.setSourceSFI("AB1234");
        header.setChannel(7);
        const QByteArray bytes = header.getDatagramHeaderByteArray(5);
        QCOMPARE(BinaryImageHeader::getBlockIDFromHeader(bytes), 258u);
        QCOMPARE(BinaryImageHeader::getSourceSFIFromHeader(bytes), QString("AB1234"));
        QCOMPARE(BinaryImageHeader::getDatagramNumberFromHeader(bytes), 5u);
        QCOMPARE(BinaryImageHeader::getChannelFromHeader(bytes), 7u);
    }

    void headerRead()
    {
        QByteArray bytes = sampleHeader();
        // Device and channel get values above 127 to check they read as unsigned: 0xFF is 255 and
        // 0xFE is 254.
        bytes[36] = char(0xFF);
        bytes[37] = char(0xFE);
        const BinaryImageHeader header(bytes);
        QCOMPARE(header.getHeaderToken(), QString("RaUdP"));
        QCOMPARE(BinaryImageHeader::getVersionFromHeader(bytes), 2u);
        QCOMPARE(BinaryImageHeader::getLengthFromHeader(bytes), 38u);
        QCOMPARE(header.getSourceSFI(), QString("KV9998"));
        QCOMPARE(header.getDestinationSFI(), QString("XXXXXX"));
        QCOMPARE(header.getMessageType(), 1u);
        QCOMPARE(header.getBlockID(), 258u);
        QCOMPARE(BinaryImageHeader::getDatagramNumberFromHeader(bytes), 1u);
        QCOMPARE(header.getMaxSequence(), 3u);
        QCOMPARE(header.getDevice(), 255u);
        QCOMPARE(header.getChannel(), 254u);
        // The header base is the first 28 bytes, through the block ID.
        QCOMPARE(header.getHeaderBase(), bytes.left(28));
        QVERIFY(!header.hasErrors());

        // The SFI ends at its first NUL byte.
        bytes.replace(10, 6, QByteArray("AB\0" "999", 6));
        QCOMPARE(BinaryImageHeader::getSourceSFIFromHeader(bytes), QString("AB"));
    }

    void headerChecks_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("patch");
        QTest::addColumn<bool>("hasErrors");
        // Each row patches one field of the valid sample. Only the first five token bytes are
        // compared, case-sensitively, against RaUdP and RrUdP.
        QTest::newRow("sixth token byte not examined") << 5 << QByteArray("Z") << false;
        QTest::newRow("ack request token") << 0 << QByteArray("RrUdP") << false;
        QTest::newRow("other token") << 0 << QByteArray("UdPbC") << true;
        QTest::newRow("token in lower case") << 0 << QByteArray("raudp") << true;
        // Versions 3 and 0 are both refused; the sample carries 2.
        QTest::newRow("version 3") << 6 << hex("0003") << true;
        QTest::newRow("version 0") << 6 << hex("0000") << true;
        // The header length field is not compared with 38.
        QTest::newRow("header length not checked") << 8 << hex("ffff") << false;
        // As source, kv9998 in lower case passes, but one letter with five digits, an empty field
        // and non-ASCII letters are refused.
        QTest::newRow("source one letter five digits") << 10 << QByteArray("A12345") << true;
        QTest::newRow("source lower case") << 10 << QByteArray("kv9998") << false;
        QTest::newRow("source empty") << 10 << QByteArray(6, '\0') << true;
        QTest::newRow("source non-ASCII letters") << 10 << QByteArray("\xe9\xe9" "1234") << true;
        // As destination, ab1234 and six X pass; three letters with three digits, or only five X,
        // are refused.
        QTest::newRow("destination three letters three digits") << 16 << QByteArray("ABC123") << true;
        QTest::newRow("destination of one receiver") << 16 << QByteArray("ab1234") << false;
        QTest::newRow("destination any receiver") << 16 << QByteArray("XXXXXX") << false;
        QTest::newRow("destination five X") << 16 << QByteArray("XXXXX\0", 6) << true;
        // Message type 2 passes here; BinaryInputBuffer's receiversAndSources test shows such
        // datagrams dropped without a count.
        QTest::newRow("message type not a header error") << 22 << hex("0002") << false;
    }
    void headerChecks()
    {
        QFETCH(int, offset);
        QFETCH(QByteArray, patch);
        QFETCH(bool, hasErrors);
        QByteArray bytes = sampleHeader();
        // The patch overwrites as many bytes as it holds, so the header stays 38 bytes long.
        bytes.replace(offset, patch.size(), patch);
        QCOMPARE(BinaryImageHeader(bytes).hasErrors(), hasErrors);
    }

    void truncatedHeaderHasErrors()
    {
        const QByteArray bytes = sampleHeader();
        // Cuts inside the token, before the end of the block ID, and one byte short of the channel
        // all count as errors.
        for (int length : {0, 5, 27, 37})
            QVERIFY2(BinaryImageHeader(bytes.left(length)).hasErrors(), qPrintable(QString::number(length)));
        QVERIFY(!BinaryImageHeader(bytes).hasErrors());
        // A missing channel byte reads as 0 rather than from beyond the bytes.
        QCOMPARE(BinaryImageHeader::getChannelFromHeader(bytes.left(37)), 0u);
    }

    void descriptorBytes()
    {
        const BinaryImageDescriptor descriptor(5041, "DataType=Raw,", "application/octet-stream", 0);
        // 54 = 13 fixed bytes (two 4-byte lengths, two 2-byte fields, the 1-byte type length) + 25
        // type bytes + 2 status length bytes + 14 status bytes.
        QCOMPARE(descriptor.getLength(), 54u);
        // The type and status lengths include a closing NUL: 24 + 1 and 13 + 1.
        QCOMPARE(descriptor.getTypeLength(), 25u);
        QCOMPARE(descriptor.getStatusLength(), 14u);
        // 0x36 = 54, 0x13b1 = 5041, third field 0, fourth field 0xea75 = 60021, type length 0x19 =
        // 25, status length 0x000e = 14.
        QCOMPARE(descriptor.getByteArray(), hex("00000036") + hex("000013b1") + hex("0000") + hex("ea75") + hex("19")
                     + QByteArray("application/octet-stream", 25) + hex("000e") + QByteArray("DataType=Raw,", 14));
        QVERIFY(descriptor.isWellFormed());
    }

    void descriptorRead()
    {
        const QString status = "DataType=Ech,12-12-2026,17-38-28-123,12.30,-100,-100,0,0,0,0,0,0";
        const BinaryImageDescriptor sent(512, status, "application/octet-stream", 7);
        const BinaryImageDescriptor read(sent.getByteArray());
        QVERIFY(read.isWellFormed());
        QCOMPARE(read.getLength(), sent.getLength());
        QCOMPARE(BinaryImageDescriptor::getDescriptorLength(sent.getByteArray()), sent.getLength());
        QCOMPARE(read.getImageLength(), 512u);
        QCOMPARE(read.getStatusAndInformation(), status);
        QCOMPARE(read.getType(), QString("application/octet-stream"));
        QCOMPARE(read.getThirdField(), 7u);
        // The fourth field reads 60021 here too, though only the third field, 7, was given.
        QCOMPARE(read.getFourthField(), 60021u);
    }

    void malformedDescriptors_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = BinaryImageDescriptor(10, "DataType=Fil,", "application/octet-stream", 0).getByteArray();
        QByteArray longType = good;
        // Byte 12 is the type length; 255 reaches far past the 54 descriptor bytes.
        longType[12] = char(0xFF);
        QByteArray longStatus = good;
        // The status length sits at 13 + 25 = 38; 0xFFFF claims more than the descriptor holds.
        longStatus.replace(38, 2, hex("ffff"));
        QByteArray wrongLength = good;
        // The length field says 256 while the descriptor has 54 bytes.
        wrongLength.replace(0, 4, hex("00000100"));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("fixed part cut") << good.left(14);
        QTest::newRow("type length beyond the descriptor") << longType;
        QTest::newRow("status length beyond the descriptor") << longStatus;
        QTest::newRow("length field not the byte count") << wrongLength;
        // The status ends three bytes short of the length its field announces.
        QTest::newRow("status cut") << good.left(good.size() - 3);
    }
    void malformedDescriptors()
    {
        QFETCH(QByteArray, bytes);
        const BinaryImageDescriptor descriptor(bytes);
        QVERIFY(!descriptor.isWellFormed());
        // Reading never goes beyond the bytes given.
        QVERIFY(descriptor.getStatusAndInformation().size() <= bytes.size());
    }
};

ES_TEST(BinaryImageFormatTest)
#include "binaryimageformattest.moc"
