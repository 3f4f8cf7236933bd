#pragma once

#include "net/binaryoverudperrorlogger.h"
#include "net/nmeaoverudperrorlogger.h"
#include "nmea/nmeaerrortype.h"
#include "nmea/port.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

// The input-error log: sentences that failed their checks, per port, and
// rejected NMEA and binary datagrams. Each record is the error number, ": "
// and the offending text. Records are held in memory here; the log files and
// the switches of the logging setup belong to the communication logging.
class InputErrorLogger : public QObject
{
    Q_OBJECT
public:
    InputErrorLogger(const QString& dir_path, int maximum_record_count, QObject* parent = nullptr);

    // The records of one port, of the NMEA datagram log and of the binary
    // datagram log, oldest first.
    QStringList portRecords(Port port) const { return m_port_records.value(port); }
    QStringList udpNmeaDatagramRecords() const { return m_nmea_datagram_records; }
    QStringList udpBinaryDatagramRecords() const { return m_binary_datagram_records; }

public Q_SLOTS:
    void logNmeaMessageErrorToFile(NmeaErrorType type, Port port, const QString& text);
    void logUdpDatagramErrorToFile(NmeaOverUdpErrorType type, const QString& datagram);
    void logUdpDatagramErrorToFile(BinaryOverUdpErrorType type, const QString& datagram);

private:
    void record(QStringList& records, int number, const QString& text);

    QString m_dir_path;
    int m_maximum_record_count;
    // Ports that have a log; the additional serial ports have none.
    QMap<Port, bool> m_port_logging;
    QMap<Port, QStringList> m_port_records;
    bool m_nmea_datagram_logging = true;
    bool m_binary_datagram_logging = true;
    QStringList m_nmea_datagram_records;
    QStringList m_binary_datagram_records;
};
