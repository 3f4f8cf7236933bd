/*
 * Computes the NMEA exclusive-OR checksum of raw bytes or of text reduced to Latin-1, and writes
 * it as two digits from one hexadecimal table. validateCrc and matches compare the digits after a
 * "*" with a fresh sum; the first ignores case and the second does not.
 */
#include "crc8.h"

namespace {
const char HexDigits[] = "0123456789ABCDEF";
}

QString CRC8::digitsOf(unsigned char checksum)
{
    // The high nibble comes first, so 0x4A gives "4A"; the table is upper case, so the output
    // never has "a" to "f".
    const QChar digits[2] = {QLatin1Char(HexDigits[checksum >> 4]), QLatin1Char(HexDigits[checksum & 0x0F])};
    return QString(digits, 2);
}

unsigned char CRC8::checksumOf(QStringView text)
{
    // A character outside Latin-1 counts as "?", as in its Latin-1 form.
    unsigned char x = 0;
    for (const QChar c : text)
        x ^= c.unicode() > 0xFF ? static_cast<unsigned char>('?') : static_cast<unsigned char>(c.unicode());
    return x;
}

QString CRC8::calculateChecksum(const char* data, int length)
{
    unsigned char x = 0;
    // A null data pointer, or a length of zero or less, skips the loop and yields "00".
    for (int i = 0; data && i < length; ++i)
        x ^= static_cast<unsigned char>(data[i]);
    return digitsOf(x);
}

QString CRC8::calculateChecksum(const QString& text)
{
    return calculateChecksum(QStringView(text));
}

QString CRC8::calculateChecksum(QStringView text)
{
    return digitsOf(checksumOf(text));
}

bool CRC8::matches(QStringView text, QStringView digits)
{
    const unsigned char x = checksumOf(text);
    return digits.length() == 2 && digits.at(0) == QLatin1Char(HexDigits[x >> 4])
           && digits.at(1) == QLatin1Char(HexDigits[x & 0x0F]);
}

QString CRC8::addChecksumAndEndCharacters(const QString& text)
{
    return text + QLatin1Char('*') + calculateChecksum(text) + QStringLiteral("\r\n");
}

int CRC8::validateCrc(const QString& text)
{
    const int star = text.indexOf(QLatin1Char('*'));
    if (star < 0)
        return 1;
    // Only the first "*" counts. "AB*03" has its star at 2 and length 5, so it passes on to the
    // sum 0x41^0x42 = 0x03 and returns 0. "A*B*03" has length 6, not 4, so it returns -2.
    if (text.length() != star + 3)
        return -2;
    const QString computed = calculateChecksum(text.left(text.length() - 3));
    return computed.compare(text.right(2), Qt::CaseInsensitive) == 0 ? 0 : -1;
}
