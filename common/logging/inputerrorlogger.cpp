#include "inputerrorlogger.h"

InputErrorLogger::InputErrorLogger(const QString& dir_path, int maximum_record_count, QObject* parent)
    : QObject(parent)
    , m_dir_path(dir_path)
    , m_maximum_record_count(maximum_record_count)
{
    for (Port port : {Serial_1, Serial_2, Serial_3, UDP})
        m_port_logging.insert(port, true);
}

void InputErrorLogger::logNmeaMessageErrorToFile(NmeaErrorType type, Port port, const QString& text)
{
    if (m_port_logging.value(port, false))
        record(m_port_records[port], type, text);
}

void InputErrorLogger::logUdpDatagramErrorToFile(NmeaOverUdpErrorType type, const QString& datagram)
{
    if (m_nmea_datagram_logging)
        record(m_nmea_datagram_records, type, datagram);
}

void InputErrorLogger::logUdpDatagramErrorToFile(BinaryOverUdpErrorType type, const QString& datagram)
{
    if (m_binary_datagram_logging)
        record(m_binary_datagram_records, type, datagram);
}

void InputErrorLogger::record(QStringList& records, int number, const QString& text)
{
    records << QString::number(number) + QStringLiteral(": ") + text;
    while (records.size() > m_maximum_record_count && !records.isEmpty())
        records.removeFirst();
}
