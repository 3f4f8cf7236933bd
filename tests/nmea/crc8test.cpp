/*
 * Checks CRC8's NMEA checksum helpers. The QString overload and the byte-pointer overload must
 * agree, and the result is two upper-case hex digits. The expected values are the bytes XORed
 * together: for "abc", 0x61^0x62^0x63 = 0x60. validateCrc returns a code per case, and
 * addChecksumAndEndCharacters appends the star, the checksum and CR LF.
 */
#include "nmea/crc8.h"
#include "testregistry.h"

#include <QTest>

class Crc8Test : public QObject
{
    Q_OBJECT
private slots:
    void checksum_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("abc") << "abc" << "60";
        QTest::newRow("one character") << "A" << "41";
        QTest::newRow("empty") << "" << "00";
        // 'a'^'k' = 0x61^0x6B = 0x0A, padded to two digits.
        QTest::newRow("xor 10 gets a leading zero") << "ak" << "0A";
        QTest::newRow("upper-case digits") << "SDDBT,12.3,f,3.8,M,2.0,F" << "3F";
        // The byte overload gets the Latin-1 encoding, in which é is the single byte 0xE9.
        QTest::newRow("Latin-1 byte") << QString::fromUtf8("\xc3\xa9") << "E9";
        // A NUL byte adds 0 to the XOR but does not end the text.
        QTest::newRow("NUL byte counts") << QString(QChar(0)) + "A" << "41";
    }
    void checksum()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(CRC8::calculateChecksum(text), expected);
        const QByteArray bytes = text.toLatin1();
        QCOMPARE(CRC8::calculateChecksum(bytes.constData(), bytes.size()), expected);
    }

    void lengthLimitsBytes()
    {
        // Only the first 3 bytes count, so "abcdef" gives the same 60 as "abc".
        QCOMPARE(CRC8::calculateChecksum("abcdef", 3), QString("60"));
        QCOMPARE(CRC8::calculateChecksum("abc", 0), QString("00"));
        // A zero or negative length, or a null pointer, gives "00".
        QCOMPARE(CRC8::calculateChecksum("abc", -4), QString("00"));
        QCOMPARE(CRC8::calculateChecksum(nullptr, 5), QString("00"));
    }

    void validateCrc_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        // validateCrc returns 1 without a star, 0 on a match, -2 when the digits after the star
        // are not two, and -1 on a mismatch.
        QTest::newRow("no star") << "abc" << 1;
        QTest::newRow("matching") << "abc*60" << 0;
        QTest::newRow("one digit") << "abc*6" << -2;
        QTest::newRow("three digits") << "abc*600" << -2;
        QTest::newRow("different") << "abc*61" << -1;
        // 'a'^'z' = 0x1B, so lower-case "1b" matches.
        QTest::newRow("case ignored") << "az*1b" << 0;
        // With two stars the result is -2, even though the text ends in two digits.
        QTest::newRow("earlier star") << "a*c*60" << -2;
        // Nothing before the star XORs to 0, which matches "00".
        QTest::newRow("only star and digits") << "*00" << 0;
        QTest::newRow("empty") << "" << 1;
        // Digits that are not hex count as a mismatch, not as a format error.
        QTest::newRow("not hex") << "abc*zz" << -1;
    }
    void validateCrc()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(CRC8::validateCrc(text), expected);
    }

    void addChecksumAndEndCharacters()
    {
        QCOMPARE(CRC8::addChecksumAndEndCharacters("abc"), QString("abc*60\r\n"));
        // The '$' takes part in the checksum: 0x60^0x24 = 0x44.
        QCOMPARE(CRC8::addChecksumAndEndCharacters("$abc"), QString("$abc*44\r\n"));
    }
};

ES_TEST(Crc8Test)
#include "crc8test.moc"
