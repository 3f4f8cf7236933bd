#pragma once

#include "messagelogger.h"
#include "net/binaryoverudperrorlogger.h"
#include "net/nmeaoverudperrorlogger.h"
#include "nmea/nmeaerrortype.h"

class BufferedRecorder;

// The input-error log: sentences that failed their checks, per port, and
// rejected NMEA and binary datagrams (UDP_NMEA_Datagrams.txt,
// UDP_Binary_Datagrams.txt). Each record is the error number, ": " and the
// offending text.
class InputErrorLogger : public MessageLogger
{
    Q_OBJECT
public:
    InputErrorLogger(const QString& dir_path, int maximum_record_count, QObject* parent = nullptr);
    ~InputErrorLogger() override;

    BufferedRecorder* udpNmeaDatagramRecorder() const { return m_nmea_datagram_recorder; }
    BufferedRecorder* udpBinaryDatagramRecorder() const { return m_binary_datagram_recorder; }
    // The records of the two datagram logs, oldest first.
    QStringList udpNmeaDatagramRecords() const;
    QStringList udpBinaryDatagramRecords() const;

public Q_SLOTS:
    void logNmeaMessageErrorToFile(NmeaErrorType type, Port port, const QString& text);
    void logUdpDatagramErrorToFile(NmeaOverUdpErrorType type, const QString& datagram);
    void logUdpDatagramErrorToFile(BinaryOverUdpErrorType type, const QString& datagram);
    void setUdpNmeaDatagramLogging(bool logging_on) { m_nmea_datagram_logging = logging_on; }
    void setUdpBinaryDatagramLogging(bool logging_on) { m_binary_datagram_logging = logging_on; }
    void setDirPath(const QString& dir_path) override;
    void writeToFiles() override;
    void flushToFiles() override;

private:
    QString m_nmea_datagram_file_name = QStringLiteral("UDP_NMEA_Datagrams.txt");
    QString m_binary_datagram_file_name = QStringLiteral("UDP_Binary_Datagrams.txt");
    BufferedRecorder* m_nmea_datagram_recorder = nullptr;
    BufferedRecorder* m_binary_datagram_recorder = nullptr;
    bool m_nmea_datagram_logging = true;
    bool m_binary_datagram_logging = true;
};
