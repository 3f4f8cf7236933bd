/*
 * Registers ERRORTABLE under the proprietary category and writes the table straight from two
 * integer lists, because it has no declared fields. The id-only constructor passes two empty lists
 * to the other constructor, and that constructor ignores the id.
 */
#include "msgvevierrortable.h"

#include "nmea/nmeabasefactory.h"

#include <QStringList>

namespace {
const NmeaBaseFactory::Registration registration(NmeaBaseFactory::Proprietary, "ERRORTABLE",
                                                 &createT<MsgVeviErrortable>);
}

MsgVeviErrortable::MsgVeviErrortable(const QString& id)
    : MsgVeviErrortable(QList<int>(), QList<int>(), id)
{
}

MsgVeviErrortable::MsgVeviErrortable(const QList<int>& ids, const QList<int>& counts, const QString& text)
    : NmeaMessage(QLatin1String(ProprietaryTalker), QStringLiteral("ERRORTABLE"))
    , m_ids(ids)
    , m_counts(counts)
{
    Q_UNUSED(text);
    initializePropertiesOfObject(this);
}

QString MsgVeviErrortable::serializeParameters() const
{
    // Forwarding a received table must not empty it.
    if (!m_body.isEmpty())
        return m_body;
    // For ids {3, -1} and counts {5, 2}, the body is "3,,5,2"; two empty lists give an empty body.
    QStringList fields;
    for (const int id : m_ids)
        fields.append(id == -1 ? QString() : QString::number(id));
    for (const int count : m_counts)
        fields.append(count == -1 ? QString() : QString::number(count));
    return fields.join(QLatin1Char(','));
}
