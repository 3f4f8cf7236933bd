/*
 * Counts binary-over-UDP datagram errors by handing them to ErrorIdCounters, which keeps counters
 * for 80 to 83, reads 84 as their total and reports through a 15-entry table. Each increase is
 * also written to a throttled log.
 */
#include "binaryoverudperrorlogger.h"

#include "throttledlog.h"

namespace {
// Ten -1 placeholders followed by 80 to 84; the placeholders have no counter, so errorCounts gives
// -1 for each of them.
QList<int> idTable()
{
    QList<int> ids;
    for (int i = 0; i < 10; ++i)
        ids.append(-1);
    for (int id = 80; id <= 84; ++id)
        ids.append(id);
    return ids;
}
}

BinaryOverUdpErrorLogger::BinaryOverUdpErrorLogger(QObject* parent)
    : QObject(parent)
    , m_counters({80, 81, 82, 83}, BinaryErrorTotal, idTable())
{
}

void BinaryOverUdpErrorLogger::increaseTotalOfType(BinaryOverUdpErrorType id)
{
    // A single ThrottledLog is shared by every instance and created on the first call.
    static ThrottledLog log;
    log.write(QStringLiteral("Binary over udp error type: ") + QString::number(id));
    m_counters.increase(id);
}

int BinaryOverUdpErrorLogger::getTotalOfType(BinaryOverUdpErrorType id) const
{
    return m_counters.totalOfType(id);
}

int BinaryOverUdpErrorLogger::getTotal() const
{
    return m_counters.total();
}

QList<int> BinaryOverUdpErrorLogger::getErrorIDs() const
{
    return m_counters.errorIds();
}

QList<int> BinaryOverUdpErrorLogger::getErrorCounts() const
{
    return m_counters.errorCounts();
}

int BinaryOverUdpErrorLogger::getLatestErrorID() const
{
    return m_counters.latestErrorId();
}

int BinaryOverUdpErrorLogger::getLatestErrorIDCount() const
{
    return m_counters.latestErrorIdCount();
}

void BinaryOverUdpErrorLogger::resetAll()
{
    m_counters.reset();
}
