/*
 * Keeps one count per counted identifier in a map. increase records every id as the latest but
 * counts only the mapped ones, and counts saturate rather than wrap. Totals are summed with the
 * same saturating addition.
 */
#include "erroridcounters.h"

#include "saturatingcount.h"

ErrorIdCounters::ErrorIdCounters(const QList<int>& counted, int totalId, const QList<int>& idList)
    : m_total_id(totalId)
    , m_ids(idList)
{
    for (int id : counted)
        m_counts.insert(id, 0);
}

void ErrorIdCounters::increase(int id)
{
    m_latest = id;
    auto it = m_counts.find(id);
    if (it != m_counts.end())
        it.value() = SaturatingCount::increment(it.value());
}

int ErrorIdCounters::totalOfType(int id) const
{
    if (id == m_total_id)
        return total();
    // Example: a -1 placeholder of the id table reads -1.
    return m_counts.value(id, -1);
}

int ErrorIdCounters::total() const
{
    int sum = 0;
    for (int count : m_counts)
        sum = SaturatingCount::add(sum, count);
    return sum;
}

QList<int> ErrorIdCounters::errorCounts() const
{
    QList<int> counts;
    // Counts follow the table order, so entry i of errorCounts matches entry i of errorIds.
    for (int id : m_ids)
        counts.append(totalOfType(id));
    return counts;
}

void ErrorIdCounters::reset()
{
    for (auto it = m_counts.begin(); it != m_counts.end(); ++it)
        it.value() = 0;
}
