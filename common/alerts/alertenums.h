#pragma once

#include <QString>
#include <QStringList>

// The four enumerations every alert carries and their names. The names
// travel as text (alert descriptor lines, alert records, sentences), so each
// name equals its enumerator and the index in a table is the stored value.
namespace AlertEnums
{

// A fixed underlying type: the "no such name" values (4, 3, 6, 4) must be
// storable without leaving the enumeration's range.
enum AlertPriority : int { Alarm = 0, Warning = 1, Caution = 2, EmergencyAlarm = 3 };
enum AlertCategory : int { CatA = 0, CatB = 1, CatC = 2 };
enum AlertState : int {
    ActiveUnacknowledged = 0,
    ActiveSilenced = 1,
    RectifiedUnacknowledged = 2,
    ActiveAcknowledged = 3,
    ActiveResponsibilityTransferred = 4,
    Normal = 5
};
enum AlertEscalationType : int { None = 0, WarningToWarning = 1, WarningToAlarm = 2, AlarmToAlarm = 3 };

inline const QStringList AlertPriorityStringValues = { "Alarm", "Warning", "Caution", "EmergencyAlarm" };
inline const QStringList AlertCategoryStringValues = { "CatA", "CatB", "CatC" };
inline const QStringList AlertStateStringValues = { "ActiveUnacknowledged", "ActiveSilenced", "RectifiedUnacknowledged",
    "ActiveAcknowledged", "ActiveResponsibilityTransferred", "Normal" };
inline const QStringList AlertEscalationTypeStringValues
    = { "None", "WarningToWarning", "WarningToAlarm", "AlarmToAlarm" };

// The name of a value. A value outside its table (a misspelt descriptor
// field yields one) gives an empty text instead of reading past the table.
QString emumToString(AlertPriority value);
QString emumToString(AlertCategory value);
QString emumToString(AlertState value);
QString emumToString(AlertEscalationType value);

// Exact, case-sensitive lookup; a text that names no value yields the number
// of values of the enumeration (4, 3, 6, 4).
AlertPriority alertPriorityStringToEnum(const QString& text);
AlertCategory alertCategoryStringToEnum(const QString& text);
AlertState alertStateStringToEnum(const QString& text);
AlertEscalationType alertEscalationTypeStringToEnum(const QString& text);

} // namespace AlertEnums
