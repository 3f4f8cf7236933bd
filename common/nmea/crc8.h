#pragma once

#include <QString>
#include <QStringView>

// The NMEA 0183 checksum: the exclusive OR of all bytes of a text, written as
// two upper-case hexadecimal digits. (No cyclic redundancy check, whatever
// the name says.)
class CRC8
{
public:
    // The checksum of the first length bytes of data; "00" for none.
    static QString calculateChecksum(const char* data, int length);
    // The checksum of the Latin-1 bytes of text.
    static QString calculateChecksum(const QString& text);
    static QString calculateChecksum(QStringView text);
    // True when digits is exactly the checksum of text's Latin-1 bytes, as
    // written by calculateChecksum (upper case); nothing is allocated.
    static bool matches(QStringView text, QStringView digits);
    // text + "*" + checksum of the whole text + CR LF.
    static QString addChecksumAndEndCharacters(const QString& text);
    // For a text ending in "*hh": 0 matching (case ignored), -1 different,
    // -2 the "*" misplaced, 1 no "*" at all.
    static int validateCrc(const QString& text);

private:
    static unsigned char checksumOf(QStringView text);
    static QString digitsOf(unsigned char checksum);
};
