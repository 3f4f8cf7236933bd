/*
 * Writes and reads raw echo data files one entry at a time. encode lays out an entry as the header
 * length, the 28-byte header from encodeHeader and the record length, all little-endian through
 * put, followed by the record. appendEntry adds one such entry to the end of a file. readEntry
 * reads one entry back from any device, with take and decodeHeader using the same offsets
 * encodeHeader wrote. Each readEntry call consumes exactly one entry, so repeated calls walk a
 * file until EndOfFile or Damaged.
 */
#include "rawechodatafile.h"

#include <QDebug>
#include <QFile>
#include <QIODevice>
#include <QtEndian>

namespace {

// Appends the value's sizeof(T) bytes least significant first, so a quint16 of 28 becomes the
// bytes 1C 00.
template <typename T>
void put(QByteArray& bytes, T value)
{
    char raw[sizeof(T)];
    qToLittleEndian(value, raw);
    bytes.append(raw, int(sizeof(T)));
}

// Reads sizeof(T) bytes at the offset with no bounds check; readEntry checks each array's length
// before any take or decodeHeader runs on it.
template <typename T>
T take(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

// Exactly n bytes, or fewer when the device ran out.
QByteArray readExactly(QIODevice* device, int n)
{
    // A request for zero bytes returns empty without touching the device, so a zero-length record
    // reads as an empty array; QIODevice::read may return fewer bytes than asked near the end.
    return n == 0 ? QByteArray() : device->read(n);
}

} // namespace

bool RawEchoDataFile::Header::operator==(const Header& other) const
{
    // Compares all ten stored fields, so two headers that round-trip through encodeHeader and
    // decodeHeader compare equal.
    return secondsSinceMidnight == other.secondsSinceMidnight && depthTimesTen == other.depthTimesTen
        && noiseLevel == other.noiseLevel && startingIndex == other.startingIndex && minSnr == other.minSnr
        && latitudeTimes1000 == other.latitudeTimes1000 && longitudeTimes1000 == other.longitudeTimes1000
        && speedTimesTen == other.speedTimesTen && rateOfTurnTimesTen == other.rateOfTurnTimesTen
        && autoFunctions == other.autoFunctions;
}

QByteArray RawEchoDataFile::encodeHeader(const Header& header)
{
    QByteArray bytes;
    // The ten fields add up to 4+2+2+2+2+4+4+4+2+2 = 28 bytes, which is HeaderLength.
    bytes.reserve(HeaderLength);
    put<quint32>(bytes, header.secondsSinceMidnight);
    put<quint16>(bytes, header.depthTimesTen);
    put<quint16>(bytes, header.noiseLevel);
    put<quint16>(bytes, header.startingIndex);
    put<quint16>(bytes, header.minSnr);
    put<quint32>(bytes, header.latitudeTimes1000);
    put<quint32>(bytes, header.longitudeTimes1000);
    put<qint32>(bytes, header.speedTimesTen);
    put<quint16>(bytes, header.rateOfTurnTimesTen);
    put<quint16>(bytes, header.autoFunctions);
    return bytes;
}

// Precondition: bytes holds at least HeaderLength bytes. The offsets are the running sums of the
// field widths written by encodeHeader.
RawEchoDataFile::Header RawEchoDataFile::decodeHeader(const QByteArray& bytes)
{
    Header header;
    header.secondsSinceMidnight = take<quint32>(bytes, 0);
    header.depthTimesTen = take<quint16>(bytes, 4);
    header.noiseLevel = take<quint16>(bytes, 6);
    header.startingIndex = take<quint16>(bytes, 8);
    header.minSnr = take<quint16>(bytes, 10);
    header.latitudeTimes1000 = take<quint32>(bytes, 12);
    header.longitudeTimes1000 = take<quint32>(bytes, 16);
    header.speedTimesTen = take<qint32>(bytes, 20);
    header.rateOfTurnTimesTen = take<quint16>(bytes, 24);
    header.autoFunctions = take<quint16>(bytes, 26);
    return header;
}

QByteArray RawEchoDataFile::encode(const Header& header, const QByteArray& record)
{
    // A longer record would not match its own length field and spoil every later entry.
    if (record.size() > MaximumRecordLength)
        return QByteArray();
    QByteArray bytes;
    bytes.reserve(2 + HeaderLength + 2 + record.size());
    put<quint16>(bytes, HeaderLength);
    bytes += encodeHeader(header);
    // The cast cannot truncate, because the size was checked above.
    put<quint16>(bytes, quint16(record.size()));
    bytes += record;
    return bytes;
}

bool RawEchoDataFile::appendEntry(const QString& path, const Header& header, const QByteArray& record)
{
    const QByteArray bytes = encode(header, record);
    if (bytes.isEmpty()) {
        qDebug() << "Raw echo data record too long to store:" << record.size() << "bytes";
        return false;
    }
    QFile file(path);
    // Append mode writes every entry after the existing ones, and opening for writing creates the
    // file if it is absent.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qDebug() << "Could not open raw echo data file" << path << file.errorString();
        return false;
    }
    // The old size is recorded so that a failed write can be cut back to the last whole entry.
    const qint64 sizeBefore = file.size();
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        // A half-written entry would make the rest of the file unreadable.
        qDebug() << "Could not write raw echo data file" << path << file.errorString();
        file.resize(sizeBefore);
        return false;
    }
    return true;
}

RawEchoDataFile::ReadStatus RawEchoDataFile::readEntry(QIODevice* device, Entry* entry, QString* problem)
{
    // Zero bytes here means the device ended exactly at an entry boundary, the only case reported
    // as EndOfFile.
    const QByteArray headerLength = readExactly(device, 2);
    if (headerLength.isEmpty())
        return EndOfFile;
    if (headerLength.size() < 2) {
        *problem = QStringLiteral("entry cut short in its header length");
        return Damaged;
    }
    // Any header length other than 28 is taken as damage, because the fields after it could not be
    // located.
    const int h = take<quint16>(headerLength, 0);
    if (h != HeaderLength) {
        *problem = QStringLiteral("header length %1 instead of %2").arg(h).arg(HeaderLength);
        return Damaged;
    }
    // Both parts are read before the size check, so a short read in either reports the same
    // problem.
    const QByteArray header = readExactly(device, HeaderLength);
    const QByteArray recordLength = readExactly(device, 2);
    if (header.size() < HeaderLength || recordLength.size() < 2) {
        *problem = QStringLiteral("entry cut short in its header");
        return Damaged;
    }
    const int r = take<quint16>(recordLength, 0);
    // r ranges from 0 to 65535; an r of 0 reads nothing and still yields EntryRead with an empty
    // record.
    QByteArray record = readExactly(device, r);
    if (record.size() < r) {
        *problem = QStringLiteral("record of %1 bytes cut short at %2").arg(r).arg(record.size());
        return Damaged;
    }
    // entry is written only on success; on Damaged it is left untouched and problem, which must be
    // non-null, carries the reason.
    entry->header = decodeHeader(header);
    entry->record = record;
    return EntryRead;
}
