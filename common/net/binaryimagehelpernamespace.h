#pragma once

#include <QByteArray>
#include <QtGlobal>

// Integer fields of binary image datagrams: unsigned, most significant byte
// first, in fields of any width.
namespace BinaryImageHelperNamespace {

// The value's four bytes, most significant first, cut or padded on the left to n bytes.
QByteArray uintToByteArray(quint32 value, int n);
// The last four bytes of a field (shorter fields padded on the left), most significant first.
quint32 byteArrayToUint(const QByteArray& bytes);
// Keeps the last n bytes, or pads on the left with NUL bytes to n.
QByteArray byteArrayFixLength(const QByteArray& bytes, int n);
QByteArray reverseByteOrder(const QByteArray& bytes);
// Host order to big-endian and to little-endian.
QByteArray toBigEndian(const QByteArray& bytes);
QByteArray toLittleEndian(const QByteArray& bytes);

// The field of n bytes at the offset; bytes missing at the end of a short datagram read as 0.
quint32 readField(const QByteArray& bytes, int offset, int n);
// Latin-1 text of n bytes at the offset, up to its first NUL byte.
QString readText(const QByteArray& bytes, int offset, int n);
// Latin-1 text of the bytes up to the first NUL byte.
QString textUpToNul(const QByteArray& bytes);
// The text's Latin-1 bytes, cut or padded on the right with NUL bytes to n.
QByteArray textField(const QString& text, int n);

} // namespace BinaryImageHelperNamespace
