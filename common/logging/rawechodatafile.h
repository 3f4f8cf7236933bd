#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QIODevice;

// The raw echo data file: entries one after the other, no file header. An
// entry is the header length (16 bits, always 28), the 28 header bytes, the
// record length (16 bits) and the record bytes; integers little-endian. The
// raw data recording writes these files and the sensor simulator replays them.
class RawEchoDataFile
{
public:
    static constexpr int HeaderLength = 28;
    static constexpr int MaximumRecordLength = 0xFFFF;

    // The header values of one entry, as stored.
    struct Header
    {
        quint32 secondsSinceMidnight = 0;
        quint16 depthTimesTen = 0;
        quint16 noiseLevel = 0;
        quint16 startingIndex = 0;
        quint16 minSnr = 0;
        quint32 latitudeTimes1000 = 0;
        quint32 longitudeTimes1000 = 0;
        // -20 when the speed was not valid.
        qint32 speedTimesTen = 0;
        quint16 rateOfTurnTimesTen = 0;
        // 50 with the automatic functions on, 40 with them off.
        quint16 autoFunctions = 0;

        bool operator==(const Header& other) const;
    };

    struct Entry
    {
        Header header;
        QByteArray record;
    };

    enum ReadStatus { EntryRead, EndOfFile, Damaged };

    // One entry's bytes; empty for a record longer than a length field holds.
    static QByteArray encode(const Header& header, const QByteArray& record);
    // Appends one entry to the file whole, or nothing (false, logged).
    static bool appendEntry(const QString& path, const Header& header, const QByteArray& record);
    // Reads the next entry. EndOfFile only at an entry boundary; a short or
    // malformed entry is Damaged, with the reason in problem.
    static ReadStatus readEntry(QIODevice* device, Entry* entry, QString* problem);

private:
    static QByteArray encodeHeader(const Header& header);
    static Header decodeHeader(const QByteArray& bytes);
};
