/*
 * Keeps the network error counts in two child loggers, one for NMEA datagrams and one for binary
 * image datagrams. The enum type of each identifier picks which logger counts or reports it,
 * resetAll clears both, and the overall total adds the two totals through SaturatingCount::add.
 */
#include "udperrorlogger.h"

#include "saturatingcount.h"

UdpErrorLogger::UdpErrorLogger(QObject* parent)
    : QObject(parent)
    , m_nmea(new NmeaOverUdpErrorLogger(this))
    , m_binary(new BinaryOverUdpErrorLogger(this))
{
}

void UdpErrorLogger::increaseTotalOfType(NmeaOverUdpErrorType id)
{
    m_nmea->increaseTotalOfType(id);
}

void UdpErrorLogger::increaseTotalOfType(BinaryOverUdpErrorType id)
{
    m_binary->increaseTotalOfType(id);
}

int UdpErrorLogger::getTotalOfType(NmeaOverUdpErrorType id) const
{
    return m_nmea->getTotalOfType(id);
}

int UdpErrorLogger::getTotalOfType(BinaryOverUdpErrorType id) const
{
    return m_binary->getTotalOfType(id);
}

int UdpErrorLogger::getNmeaOverUdpTotal() const
{
    return m_nmea->getTotal();
}

int UdpErrorLogger::getBinaryOverUdpTotal() const
{
    return m_binary->getTotal();
}

int UdpErrorLogger::getTotal() const
{
    return SaturatingCount::add(getNmeaOverUdpTotal(), getBinaryOverUdpTotal());
}

void UdpErrorLogger::resetAll()
{
    m_nmea->resetAll();
    m_binary->resetAll();
}

// mid clips to what exists, so a short table gives fewer entries rather than an error; the binary
// entries must sit at indices 10 to 14 of its own table.
QList<int> UdpErrorLogger::combined(const QList<int>& nmea, const QList<int>& binary)
{
    return nmea.mid(0, 10) + binary.mid(10, 5);
}

QList<int> UdpErrorLogger::getErrorIDs() const
{
    return combined(m_nmea->getErrorIDs(), m_binary->getErrorIDs());
}

QList<int> UdpErrorLogger::getErrorCounts() const
{
    return combined(m_nmea->getErrorCounts(), m_binary->getErrorCounts());
}
