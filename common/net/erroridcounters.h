#pragma once

#include <QList>
#include <QMap>

// Counters of one family of datagram errors, kept by error identifier. Some
// identifiers of the family have no counter; one of them reads as the total of
// the family. Every raised identifier becomes the latest one, counted or not.
class ErrorIdCounters
{
public:
    // counted: the identifiers with a counter; totalId: the identifier that
    // reads as the family total; idList: the family's 15-entry table.
    ErrorIdCounters(const QList<int>& counted, int totalId, const QList<int>& idList);

    void increase(int id);
    // The id's count, the family total for the total id, -1 for any other id.
    int totalOfType(int id) const;
    int total() const;
    QList<int> errorIds() const { return m_ids; }
    QList<int> errorCounts() const;
    int latestErrorId() const { return m_latest; }
    int latestErrorIdCount() const { return totalOfType(m_latest); }
    // Zeroes the counters; the latest identifier stays.
    void reset();

private:
    QMap<int, int> m_counts;
    int m_total_id;
    QList<int> m_ids;
    int m_latest = 0;
};
