/*
 * Reads and writes history files through QDataStream. write and read work on an open device, and
 * save and load wrap them with a QSaveFile and a QFile. readText decodes a length-prefixed UTF-16
 * text without trusting the length.
 */
#include "historyfile.h"

#include <QDataStream>
#include <QDebug>
#include <QFile>
#include <QSaveFile>

void HistoryFile::write(QIODevice& device, const HistoryFileHeader& header, const QList<BasicHistoryPoint>& points)
{
    QDataStream stream(&device);
    // The count is written as 32 bits whatever the list's size type, and it is read back the same
    // way.
    stream << header << quint32(points.size());
    for (const BasicHistoryPoint& point : points)
        stream << point;
}

HistoryFile::Contents HistoryFile::read(QIODevice& device)
{
    Contents contents;
    QDataStream stream(&device);
    stream >> contents.header;
    if (stream.status() != QDataStream::Ok) {
        contents.error = HistoryFileHeader_Truncated;
        return contents;
    }
    contents.error = contents.header.checkForErrors();
    if (contents.error != HistoryFileHeader_NoError)
        return contents;
    quint32 count = 0;
    stream >> count;
    // The count is not trusted for memory: a damaged one must not reserve
    // gigabytes, and a short file keeps what it holds.
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        BasicHistoryPoint point;
        stream >> point;
        // A point cut short by the end of the file is not appended.
        if (stream.status() == QDataStream::Ok)
            contents.points.append(point);
    }
    return contents;
}

bool HistoryFile::save(const QString& resolvedPath, const HistoryFileHeader& header,
                       const QList<BasicHistoryPoint>& points)
{
    QSaveFile file(resolvedPath);
    if (!file.open(QIODevice::WriteOnly)) {
        qDebug() << "Can't open file for writing!";
        return false;
    }
    write(file, header, points);
    return file.commit();
}

bool HistoryFile::load(const QString& resolvedPath, Contents& contents)
{
    QFile file(resolvedPath);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;
    // Returns true once the file has opened, even when contents.error reports a bad header, so
    // callers must check that too.
    contents = read(file);
    return true;
}

void HistoryFile::readText(QDataStream& stream, QString& text)
{
    text.clear();
    quint32 bytes = 0;
    stream >> bytes;
    // 0xffffffff marks a null string; it leaves the text empty and the stream still Ok.
    if (stream.status() != QDataStream::Ok || bytes == 0xffffffffu)
        return;
    const QIODevice* device = stream.device();
    // On a random-access device the length must fit what remains, so a huge count in a small file
    // fails before any allocation. An odd byte count is corrupt. Sequential devices cannot tell
    // and rely on the short-read check below.
    const bool fits = !device || device->isSequential() || qint64(bytes) <= device->bytesAvailable();
    if ((bytes & 1u) || !fits) {
        stream.setStatus(fits ? QDataStream::ReadCorruptData : QDataStream::ReadPastEnd);
        return;
    }
    QByteArray raw(int(bytes), Qt::Uninitialized);
    if (stream.readRawData(raw.data(), int(bytes)) != int(bytes)) {
        stream.setStatus(QDataStream::ReadPastEnd);
        return;
    }
    const bool bigEndian = stream.byteOrder() == QDataStream::BigEndian;
    // Two bytes make one unit, in the stream's byte order: 6 big-endian bytes 00 41 00 42 00 43
    // give "ABC".
    text.resize(int(bytes / 2));
    QChar* out = text.data();
    const uchar* in = reinterpret_cast<const uchar*>(raw.constData());
    for (int i = 0; i < text.size(); ++i, in += 2)
        out[i] = bigEndian ? QChar(ushort(in[0] << 8 | in[1])) : QChar(ushort(in[1] << 8 | in[0]));
}
