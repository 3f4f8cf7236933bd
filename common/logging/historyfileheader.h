#pragma once

#include <QDataStream>
#include <QDateTime>
#include <QString>

enum HistoryFileHeaderError {
    HistoryFileHeader_NoError = 0,
    HistoryFileHeader_WrongToken = 1,
    HistoryFileHeader_WrongMajorVersion = 2,
    HistoryFileHeader_WrongMinorVersion = 3,
    // The file ended inside the header.
    HistoryFileHeader_Truncated = 4,
};

// The header of every history file: file-type token, version, channel,
// running number of the archive file, and the UTC times of the first and last
// point. Writers always write the current token and version.
class HistoryFileHeader
{
public:
    static const QString CURRENT_TOKEN;
    static constexpr int CURRENT_MAJOR = 3;
    static constexpr int CURRENT_MINOR = 1;

    HistoryFileHeader() = default;
    HistoryFileHeader(unsigned int channel, unsigned int ordinal);

    QString token() const { return m_token; }
    int versionMajor() const { return m_versionMajor; }
    int versionMinor() const { return m_versionMinor; }
    unsigned int channelNumber() const { return m_channel; }
    unsigned int ordinalNumber() const { return m_ordinal; }
    QDateTime startDateTime() const { return m_start; }
    QDateTime endDateTime() const { return m_end; }

    void setOrdinalNumber(int ordinal) { m_ordinal = static_cast<unsigned int>(ordinal); }
    void incrementOrdinalNumber() { ++m_ordinal; }
    void setUtcDateTimes(const QDateTime& start, const QDateTime& end);

    HistoryFileHeaderError checkForErrors() const;
    static QString errorString(HistoryFileHeaderError error);
    // "_n00042_ch1_utc2024_Jan_05-12_30_00": the name part of an archive file.
    QString fileNameAddition() const;

    friend QDataStream& operator<<(QDataStream& stream, const HistoryFileHeader& header);
    friend QDataStream& operator>>(QDataStream& stream, HistoryFileHeader& header);

private:
    QString m_token;
    qint32 m_versionMajor = 0;
    qint32 m_versionMinor = 0;
    quint32 m_channel = 0;
    quint32 m_ordinal = 0;
    QDateTime m_start;
    QDateTime m_end;
};
