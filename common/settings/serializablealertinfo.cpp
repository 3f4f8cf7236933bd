/*
 * Builds alert records with fixed starting values, plus bare records with no parent for the
 * meta-type system.
 */
#include "settings/serializablealertinfo.h"

#include "alerts/alertenums.h"

SerializableAlertInfo::SerializableAlertInfo(QObject* parent, const QString& name)
    : RuntimeSerializableClass(parent, name, false)
{
    // The base has already taken a counter ID, so an alert built as the first runtime record gets
    // 1001 + 4000 = 5001.
    setID(getID() + 4000);
    setTypeTag(QStringLiteral("Type_Alert"));
    setAlertState(AlertEnums::Normal);
    setAlertInstanceNumber(0);
    setEscalationCounter(0);
    setRevisionCounter(0);
    setAlertCategory(0);
    setAlertPriority(0);
    setActionSource(QString());
    setAlertText(QString());
}

SerializableAlertInfo::SerializableAlertInfo(const SerializableAlertInfo&)
    : RuntimeSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"), false)
{
}

SerializableAlertInfo::SerializableAlertInfo()
    : RuntimeSerializableClass(nullptr, QStringLiteral("UNINITIALIZED"), false)
{
}
