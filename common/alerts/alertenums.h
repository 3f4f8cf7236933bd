#pragma once

#include <QStringList>

// The four enumerations every alert carries and their names. The names
// travel as text (alert descriptor lines, alert records, sentences), so each
// name equals its enumerator and the index in a table is the stored value.
namespace AlertEnums
{

enum AlertPriority { Alarm = 0, Warning = 1, Caution = 2, EmergencyAlarm = 3 };
enum AlertCategory { CatA = 0, CatB = 1, CatC = 2 };
enum AlertState {
    ActiveUnacknowledged = 0,
    ActiveSilenced = 1,
    RectifiedUnacknowledged = 2,
    ActiveAcknowledged = 3,
    ActiveResponsibilityTransferred = 4,
    Normal = 5
};
enum AlertEscalationType { None = 0, WarningToWarning = 1, WarningToAlarm = 2, AlarmToAlarm = 3 };

inline const QStringList AlertPriorityStringValues = { "Alarm", "Warning", "Caution", "EmergencyAlarm" };
inline const QStringList AlertCategoryStringValues = { "CatA", "CatB", "CatC" };
inline const QStringList AlertStateStringValues = { "ActiveUnacknowledged", "ActiveSilenced", "RectifiedUnacknowledged",
    "ActiveAcknowledged", "ActiveResponsibilityTransferred", "Normal" };
inline const QStringList AlertEscalationTypeStringValues
    = { "None", "WarningToWarning", "WarningToAlarm", "AlarmToAlarm" };

} // namespace AlertEnums
