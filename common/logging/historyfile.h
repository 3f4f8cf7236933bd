#pragma once

#include "logging/basichistorypoint.h"
#include "logging/historyfileheader.h"

#include <QList>
#include <QString>

class QDataStream;
class QIODevice;

// The binary layout shared by the channel history files, their short
// companions and the long-term archive: header, 32-bit point count, points,
// oldest first, in a QDataStream with its default settings.
class HistoryFile
{
public:
    struct Contents
    {
        HistoryFileHeader header;
        HistoryFileHeaderError error = HistoryFileHeader_NoError;
        QList<BasicHistoryPoint> points;
    };

    static void write(QIODevice& device, const HistoryFileHeader& header, const QList<BasicHistoryPoint>& points);
    // Reads a whole file from the device. A header that fails its check
    // leaves the points empty; a file that ends early keeps the points read
    // whole, whatever its count says.
    static Contents read(QIODevice& device);

    // Writes the file atomically: the old file stays until the new one is
    // committed. False when it could not be written.
    static bool save(const QString& resolvedPath, const HistoryFileHeader& header,
                     const QList<BasicHistoryPoint>& points);
    // False when the file is missing or cannot be opened.
    static bool load(const QString& resolvedPath, Contents& contents);

    // Reads a text in QDataStream's QString form, but refuses a length the
    // device cannot hold instead of allocating it first.
    static void readText(QDataStream& stream, QString& text);
};
