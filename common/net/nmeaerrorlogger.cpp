/*
 * Keeps one counter per error type in an array indexed by type minus 1, so type 1 is slot 0 and
 * type 8 is slot 7. Increments and the total go through SaturatingCount, and resetAll zeroes every
 * slot.
 */
#include "nmeaerrorlogger.h"

#include "saturatingcount.h"

NmeaErrorLogger::NmeaErrorLogger(QObject* parent)
    : QObject(parent)
{
}

bool NmeaErrorLogger::hasCounter(NmeaErrorType type)
{
    const int index = static_cast<int>(type) - kFirstType;
    return index >= 0 && index < kTypeCount;
}

void NmeaErrorLogger::increaseTotalOfType(NmeaErrorType type)
{
    if (hasCounter(type))
        m_counts[type - kFirstType] = SaturatingCount::increment(m_counts[type - kFirstType]);
}

int NmeaErrorLogger::getTotalOfType(NmeaErrorType type) const
{
    return hasCounter(type) ? m_counts[type - kFirstType] : -1;
}

int NmeaErrorLogger::getTotal() const
{
    int sum = 0;
    for (int count : m_counts)
        sum = SaturatingCount::add(sum, count);
    return sum;
}

void NmeaErrorLogger::resetAll()
{
    for (int& count : m_counts)
        count = 0;
}
