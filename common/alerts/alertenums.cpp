/*
 * Converts between the alert enumerations and their names by table position, where a name's index
 * is its value: "Caution" gives 2, and Warning gives "Warning".
 */
#include "alertenums.h"

namespace AlertEnums
{

namespace
{
QString nameAt(const QStringList& table, int value)
{
    // The lower bound matters too, since a value cast from a negative int would otherwise index
    // before the table.
    return value >= 0 && value < table.size() ? table.at(value) : QString();
}

int valueOf(const QStringList& table, const QString& text)
{
    const int index = table.indexOf(text);
    // indexOf gives -1 for an unknown or differently cased name, so "caution" yields 4 for a
    // priority, one past the last value.
    return index >= 0 ? index : table.size();
}
} // namespace

QString emumToString(AlertPriority value)
{
    return nameAt(AlertPriorityStringValues, value);
}

QString emumToString(AlertCategory value)
{
    return nameAt(AlertCategoryStringValues, value);
}

QString emumToString(AlertState value)
{
    return nameAt(AlertStateStringValues, value);
}

QString emumToString(AlertEscalationType value)
{
    return nameAt(AlertEscalationTypeStringValues, value);
}

AlertPriority alertPriorityStringToEnum(const QString& text)
{
    return static_cast<AlertPriority>(valueOf(AlertPriorityStringValues, text));
}

AlertCategory alertCategoryStringToEnum(const QString& text)
{
    return static_cast<AlertCategory>(valueOf(AlertCategoryStringValues, text));
}

AlertState alertStateStringToEnum(const QString& text)
{
    return static_cast<AlertState>(valueOf(AlertStateStringValues, text));
}

AlertEscalationType alertEscalationTypeStringToEnum(const QString& text)
{
    return static_cast<AlertEscalationType>(valueOf(AlertEscalationTypeStringValues, text));
}

} // namespace AlertEnums
