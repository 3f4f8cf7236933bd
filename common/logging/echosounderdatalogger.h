#pragma once

#include "logging/rawechodatafile.h"

#include <QByteArray>
#include <QObject>
#include <QString>

// Records the transceiver's complete record of every raw echogram column of
// the junction box, each behind a short header taken from the column's
// history point and the navigation data, into numbered pairs of files (one
// per channel) in the raw data folder of the logging device. Lives on a
// thread of its own and is reached only by queued calls, except for the
// records: see receivedDataForLogging. A file is opened for each record and
// closed again, so a pair is whole on disk between pings.
class EchosounderDataLogger : public QObject
{
    Q_OBJECT
public:
    // path: the raw data folder (a board path); logging_space: only traced;
    // file_length_seconds: recording time after which a new pair is started.
    EchosounderDataLogger(const QString& path, qint64 logging_space, int file_length_seconds,
                          QObject* parent = nullptr);

    // %1 channel, %2 file number (7 digits), %3 UTC creation time.
    static QString fileNamePattern() { return QStringLiteral("EchoData_ch%1_n%2_utc%3.bin"); }
    static const int bytesPerSecond = 5069;
    static const int lastFileNumber = 9999998;

    qint64 getOneFileLength() const { return m_max_file_size; }
    void readFileInfo() {}
    void saveFileInfo() {}

    // The header of one record: the point text's fields, the navigation
    // data store and the automatic functions setting.
    static RawEchoDataFile::Header headerFor(const QString& info);
    // The number of the newest channel-1 file in the folder (a real path), or -1.
    static int latestFileIndex(const QString& resolved_folder);

    // The current pair, as real paths; empty while there is none.
    QString channel1File() const { return m_ch1_file; }
    QString channel2File() const { return m_ch2_file; }

public Q_SLOTS:
    // Called (directly) on the thread that owns the navigation data and the
    // settings: the header is taken there, at hand-over, and the record is
    // written on the logger's own thread.
    void receivedDataForLogging(QByteArray raw_buffer, QString info, int channel);
    void startStopLogging(bool logging_on);
    void setDeviceInfo(bool bLoggingPossible, QString path);
    void fileImportanceChanged(int) {}

Q_SIGNALS:
    void sigStaringNewFile();

private:
    void writeRecord(const QByteArray& raw_buffer, const RawEchoDataFile::Header& header, int channel);
    void changeFile();
    void createNewLoggingFiles();
    void closeFiles();
    QString fileName(int channel, const QString& time) const;

    QString m_path;
    QString m_ch1_file;
    QString m_ch2_file;
    qint64 m_max_file_size;
    int m_file_number = -1;
    bool m_logging_on = false;
    bool m_logging_possible = false;
};
