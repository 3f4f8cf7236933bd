/*
 * Keeps the NMEA-over-UDP datagram error counts by passing every update and query to one
 * ErrorIdCounters member, built from the counted identifiers, the total identifier 78 and the
 * reported identifier table.
 */
#include "nmeaoverudperrorlogger.h"

namespace {
// Fifteen entries: 70 to 79 in order, then five -1 entries, so entry 3 is 73.
QList<int> idTable()
{
    QList<int> ids;
    for (int id = 70; id <= 79; ++id)
        ids.append(id);
    for (int i = 0; i < 5; ++i)
        ids.append(-1);
    return ids;
}
}

// Identifier 78 is left out of the counted list because it reads as the total of the others.
NmeaOverUdpErrorLogger::NmeaOverUdpErrorLogger(QObject* parent)
    : QObject(parent)
    , m_counters({70, 71, 72, 73, 74, 75, 76, 77, 79}, UdpNmeaErrorTotal, idTable())
{
}

void NmeaOverUdpErrorLogger::increaseTotalOfType(NmeaOverUdpErrorType id)
{
    m_counters.increase(id);
}

int NmeaOverUdpErrorLogger::getTotalOfType(NmeaOverUdpErrorType id) const
{
    return m_counters.totalOfType(id);
}

int NmeaOverUdpErrorLogger::getTotal() const
{
    return m_counters.total();
}

QList<int> NmeaOverUdpErrorLogger::getErrorIDs() const
{
    return m_counters.errorIds();
}

QList<int> NmeaOverUdpErrorLogger::getErrorCounts() const
{
    return m_counters.errorCounts();
}

int NmeaOverUdpErrorLogger::getLatestErrorID() const
{
    return m_counters.latestErrorId();
}

int NmeaOverUdpErrorLogger::getLatestErrorIDCount() const
{
    return m_counters.latestErrorIdCount();
}

void NmeaOverUdpErrorLogger::resetAll()
{
    m_counters.reset();
}
