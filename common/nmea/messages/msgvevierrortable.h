#pragma once

#include "nmea/nmeamessage.h"

#include <QList>

// Identifiers and counts of the network errors: every identifier, then every
// count, a -1 written as an empty field. It has no declared fields.
class MsgVeviErrortable : public NmeaMessage
{
    Q_OBJECT
public:
    explicit MsgVeviErrortable(const QString& id);
    // The text plays no part.
    MsgVeviErrortable(const QList<int>& ids, const QList<int>& counts, const QString& text);

    // A received sentence keeps its body; otherwise the two lists.
    QString serializeParameters() const override;

    QList<int> getErrorIds() const { return m_ids; }
    QList<int> getErrorCounts() const { return m_counts; }

private:
    QList<int> m_ids;
    QList<int> m_counts;
};
