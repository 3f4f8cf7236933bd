/*
 * Converts between unsigned integers and big-endian byte fields of any width, and between Latin-1
 * text and fixed-width NUL-padded fields. readField and readText tolerate offsets past the end, so
 * parsing a short datagram yields zeros and empty text instead of failing.
 */
#include "binaryimagehelpernamespace.h"

#include <QString>

#include <algorithm>

namespace BinaryImageHelperNamespace {

QByteArray uintToByteArray(quint32 value, int n)
{
    // Value 0x0102A3B4 gives A3 B4 for n = 2 and 00 00 01 02 A3 B4 for n = 6.
    QByteArray bytes(4, '\0');
    bytes[0] = char((value >> 24) & 0xFF);
    bytes[1] = char((value >> 16) & 0xFF);
    bytes[2] = char((value >> 8) & 0xFF);
    bytes[3] = char(value & 0xFF);
    return byteArrayFixLength(bytes, n);
}

quint32 byteArrayToUint(const QByteArray& bytes)
{
    // A field longer than four bytes keeps only its last four.
    const QByteArray field = byteArrayFixLength(bytes, 4);
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | quint8(field.at(i));
    return value;
}

QByteArray byteArrayFixLength(const QByteArray& bytes, int n)
{
    // A width of zero or less yields an empty field.
    if (n <= 0)
        return QByteArray();
    if (bytes.size() >= n)
        return bytes.right(n);
    return QByteArray(n - bytes.size(), '\0') + bytes;
}

QByteArray reverseByteOrder(const QByteArray& bytes)
{
    QByteArray reversed(bytes.size(), '\0');
    std::reverse_copy(bytes.cbegin(), bytes.cend(), reversed.begin());
    return reversed;
}

QByteArray toBigEndian(const QByteArray& bytes)
{
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    return reverseByteOrder(bytes);
#else
    return bytes;
#endif
}

QByteArray toLittleEndian(const QByteArray& bytes)
{
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    return bytes;
#else
    return reverseByteOrder(bytes);
#endif
}

quint32 readField(const QByteArray& bytes, int offset, int n)
{
    // An offset at or past the end reads as 0.
    if (offset < 0 || offset >= bytes.size())
        return 0;
    // A field cut off by the end of the datagram keeps its position: the missing low bytes are 0.
    QByteArray field = bytes.mid(offset, n);
    // A 4-byte field at offset 28 of a 30-byte datagram becomes b28 b29 00 00, keeping those bytes
    // high in the value.
    field.append(QByteArray(n - field.size(), '\0'));
    return byteArrayToUint(field);
}

QString readText(const QByteArray& bytes, int offset, int n)
{
    // A count of zero or less yields empty text, whatever the offset.
    if (offset < 0 || offset >= bytes.size() || n <= 0)
        return QString();
    return textUpToNul(bytes.mid(offset, n));
}

QString textUpToNul(const QByteArray& bytes)
{
    const int end = bytes.indexOf('\0');
    // Without any NUL byte, all the bytes become text.
    return QString::fromLatin1(end < 0 ? bytes : bytes.left(end));
}

QByteArray textField(const QString& text, int n)
{
    // textField of "AB12" with n = 6 gives the four Latin-1 bytes followed by two NUL bytes.
    QByteArray bytes = text.toLatin1().left(n);
    bytes.append(QByteArray(n - bytes.size(), '\0'));
    return bytes;
}

} // namespace BinaryImageHelperNamespace
