/*
 * Checks the raw echo data file format. encode lays out a 32-byte little-endian header followed by
 * the record. appendEntry adds one encoded entry to the file at a path. readEntry takes entries
 * back from a device one per call and returns EntryRead, EndOfFile or Damaged with a problem text.
 * The tests write entries and read them back in order, check that a record too long for the 16-bit
 * length field is refused without touching the file, and feed cut or altered bytes through a
 * QBuffer to see each one refused.
 */
#include "logging/rawechodatafile.h"
#include "testregistry.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

// The header of a point at 14-22-10-123, depth 12.5 m, noise 45, SNR 6,
// starting index 60, position 0.5'/0.25', 10.5 kn, 1.5 deg/min, automatic functions on.
RawEchoDataFile::Header examplePoint()
{
    RawEchoDataFile::Header header;
    // 51730 s = 14 × 3600 + 22 × 60 + 10.
    header.secondsSinceMidnight = 51730;
    header.depthTimesTen = 125;
    header.noiseLevel = 45;
    header.startingIndex = 60;
    header.minSnr = 6;
    header.latitudeTimes1000 = 500;
    header.longitudeTimes1000 = 250;
    header.speedTimesTen = 105;
    header.rateOfTurnTimesTen = 15;
    header.autoFunctions = 50;
    return header;
}

quint32 u32(const QByteArray& bytes, int offset)
{
    // Reads the four bytes at offset as a little-endian value; the caller keeps offset + 4 within
    // bytes, as nothing here checks it.
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

quint16 u16(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

} // namespace

// The raw echo data file, written by the recording and replayed by the
// simulator: byte layout, entries read back in order, damaged files refused.
class RawEchoDataFileTest : public QObject
{
    Q_OBJECT
private slots:
    void layoutIsByteExact()
    {
        const QByteArray entry = RawEchoDataFile::encode(examplePoint(), QByteArray("abc"));
        // 32 header bytes, then the three record bytes unchanged.
        QCOMPARE(entry.size(), 32 + 3);
        // The first field holds 28; the "other header length" row below shows readEntry refusing
        // an entry where it differs.
        QCOMPARE(u16(entry, 0), quint16(28));
        QCOMPARE(u32(entry, 2), quint32(51730));
        // Depth, noise, starting index and SNR sit as four 16-bit fields from offset 6; comparing
        // them as one list shows all four when one is wrong.
        const QList<int> shorts{u16(entry, 6), u16(entry, 8), u16(entry, 10), u16(entry, 12)};
        QCOMPARE(shorts, QList<int>({125, 45, 60, 6}));
        QCOMPARE(u32(entry, 14), quint32(500));
        QCOMPARE(u32(entry, 18), quint32(250));
        QCOMPARE(u32(entry, 22), quint32(105));
        QCOMPARE(u16(entry, 26), quint16(15));
        QCOMPARE(u16(entry, 28), quint16(50));
        // The record length closes the header at offset 30, just before the record.
        QCOMPARE(u16(entry, 30), quint16(3));
        QCOMPARE(entry.mid(32), QByteArray("abc"));

        RawEchoDataFile::Header noSpeed;
        // -20 is stored as a 32-bit two's complement value, 0xFFFFFFEC, written low byte first as
        // EC FF FF FF.
        noSpeed.speedTimesTen = -20;
        QCOMPARE(RawEchoDataFile::encode(noSpeed, QByteArray()).mid(22, 4), QByteArray("\xEC\xFF\xFF\xFF", 4));
    }

    void entriesAreAppendedAndReadBackInOrder()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("EchoData.bin");
        RawEchoDataFile::Header second = examplePoint();
        second.speedTimesTen = -20;
        // 5041 = 0x13B1 uses both bytes of the 16-bit length field, so a byte-order slip in it
        // would show.
        const QByteArray bigRecord(5041, '\x7F');
        QVERIFY(RawEchoDataFile::appendEntry(path, examplePoint(), QByteArray("first")));
        QVERIFY(RawEchoDataFile::appendEntry(path, second, bigRecord));
        // An empty record still forms a whole 32-byte entry.
        QVERIFY(RawEchoDataFile::appendEntry(path, examplePoint(), QByteArray()));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        RawEchoDataFile::Entry entry;
        QString problem;
        // Each readEntry call takes one entry from the device's current position, so the three
        // appends come back in the order they were written.
        QCOMPARE(RawEchoDataFile::readEntry(&file, &entry, &problem), RawEchoDataFile::EntryRead);
        QVERIFY(entry.header == examplePoint());
        QCOMPARE(entry.record, QByteArray("first"));
        QCOMPARE(RawEchoDataFile::readEntry(&file, &entry, &problem), RawEchoDataFile::EntryRead);
        QVERIFY(entry.header == second);
        QCOMPARE(entry.record, bigRecord);
        QCOMPARE(RawEchoDataFile::readEntry(&file, &entry, &problem), RawEchoDataFile::EntryRead);
        QCOMPARE(entry.record, QByteArray());
        // With no bytes left after the third entry, the result is EndOfFile, not Damaged.
        QCOMPARE(RawEchoDataFile::readEntry(&file, &entry, &problem), RawEchoDataFile::EndOfFile);
    }

    void aRecordTooLongForItsLengthFieldIsNotWritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("EchoData.bin");
        QVERIFY(RawEchoDataFile::appendEntry(path, examplePoint(), QByteArray("kept")));
        // 65536 is one more than the 16-bit record length can hold: encode gives an empty array
        // and appendEntry returns false.
        QVERIFY(RawEchoDataFile::encode(examplePoint(), QByteArray(65536, 'x')).isEmpty());
        QVERIFY(!RawEchoDataFile::appendEntry(path, examplePoint(), QByteArray(65536, 'x')));
        // The refused append left the file as it was: one 32-byte header plus the 4 bytes of
        // "kept".
        QCOMPARE(QFileInfo(path).size(), qint64(32 + 4));
        // 65535, the largest length that fits, is still accepted.
        QVERIFY(RawEchoDataFile::appendEntry(path, examplePoint(), QByteArray(65535, 'x')));
    }

    void damagedEntriesAreRefused_data()
    {
        const QByteArray whole = RawEchoDataFile::encode(examplePoint(), QByteArray("record"));
        QByteArray otherHeaderLength = whole;
        // The first header field, 28 in a good entry, becomes 30.
        otherHeaderLength[0] = 30;
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("one byte") << whole.left(1);
        QTest::newRow("cut in the header") << whole.left(20);
        // 31 bytes end in the middle of the record length field at offsets 30 and 31.
        QTest::newRow("cut in the record length") << whole.left(31);
        QTest::newRow("cut in the record") << whole.left(whole.size() - 1);
        QTest::newRow("other header length") << otherHeaderLength;
        // The first 30 header bytes, then a record length of 0xFFFF (65535), then only 5 record
        // bytes.
        QTest::newRow("record length beyond the file") << whole.left(30) + QByteArray("\xFF\xFF", 2) + "short";
    }

    void damagedEntriesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        // readEntry takes any QIODevice, so a QBuffer over the bytes feeds it without a file.
        QBuffer device(&bytes);
        QVERIFY(device.open(QIODevice::ReadOnly));
        RawEchoDataFile::Entry entry;
        QString problem;
        QCOMPARE(RawEchoDataFile::readEntry(&device, &entry, &problem), RawEchoDataFile::Damaged);
        // A Damaged result comes with a problem text and leaves no partial record in the entry.
        QVERIFY(!problem.isEmpty());
        QVERIFY(entry.record.isEmpty());
    }
};

ES_TEST(RawEchoDataFileTest)

#include "rawechodatafiletest.moc"
