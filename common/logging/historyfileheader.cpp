/*
 * Writes and reads the header at the start of a history file through QDataStream. operator<<
 * always writes the current token and version constants, not the fields of the object. operator>>
 * fills the token and version fields so that checkForErrors can compare them with the current
 * ones. fileNameAddition builds the name part of an archive file from the ordinal, channel and
 * start time.
 */
#include "historyfileheader.h"

#include "logging/historyfile.h"

#include <QLocale>

const QString HistoryFileHeader::CURRENT_TOKEN = QStringLiteral("Korvane TKAx00 History");

HistoryFileHeader::HistoryFileHeader(unsigned int channel, unsigned int ordinal)
    : m_channel(channel)
    , m_ordinal(ordinal)
{
}

void HistoryFileHeader::setUtcDateTimes(const QDateTime& start, const QDateTime& end)
{
    m_start = start;
    m_end = end;
}

HistoryFileHeaderError HistoryFileHeader::checkForErrors() const
{
    // Checked in this order and only the first mismatch is returned, so a wrong token hides any
    // version difference.
    if (m_token != CURRENT_TOKEN)
        return HistoryFileHeader_WrongToken;
    if (m_versionMajor != CURRENT_MAJOR)
        return HistoryFileHeader_WrongMajorVersion;
    if (m_versionMinor != CURRENT_MINOR)
        return HistoryFileHeader_WrongMinorVersion;
    return HistoryFileHeader_NoError;
}

QString HistoryFileHeader::errorString(HistoryFileHeaderError error)
{
    switch (error) {
    case HistoryFileHeader_NoError:
        return QStringLiteral("None");
    case HistoryFileHeader_WrongToken:
        return QStringLiteral("Wrong Token");
    case HistoryFileHeader_WrongMajorVersion:
        return QStringLiteral("Wrong Major Version");
    case HistoryFileHeader_WrongMinorVersion:
        return QStringLiteral("Wrong Minor Version");
    default:
        return QStringLiteral("Other");
    }
}

QString HistoryFileHeader::fileNameAddition() const
{
    // English locale keeps the month abbreviation independent of the system language; an invalid
    // start time gives "NA".
    const QString start = m_start.isValid()
        ? QLocale(QLocale::English).toString(m_start.toUTC(), QStringLiteral("yyyy_MMM_dd-hh_mm_ss"))
        : QStringLiteral("NA");
    // The ordinal is zero-padded to five digits, so 42 becomes "00042"; larger ordinals take more
    // digits.
    return QStringLiteral("_n%1_ch%2_utc%3").arg(m_ordinal, 5, 10, QLatin1Char('0')).arg(m_channel).arg(start);
}

QDataStream& operator<<(QDataStream& stream, const HistoryFileHeader& header)
{
    // The field order here must match operator>> exactly, or a read file shifts every field.
    return stream << HistoryFileHeader::CURRENT_TOKEN << qint32(HistoryFileHeader::CURRENT_MAJOR)
                  << qint32(HistoryFileHeader::CURRENT_MINOR) << header.m_channel << header.m_ordinal
                  << header.m_start << header.m_end;
}

QDataStream& operator>>(QDataStream& stream, HistoryFileHeader& header)
{
    HistoryFile::readText(stream, header.m_token);
    return stream >> header.m_versionMajor >> header.m_versionMinor >> header.m_channel
        >> header.m_ordinal >> header.m_start >> header.m_end;
}
