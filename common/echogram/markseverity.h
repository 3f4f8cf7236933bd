#pragma once

#include <QString>

// How urgent a mark looks: red for an alarm, orange for a warning. An alert's
// mark starts "AlarmMark//" whatever its priority, so the priority written
// after that prefix decides, not the prefix.
namespace MarkSeverity {

enum Level { None, Warning, Alarm };

Level of(const QString& text);
bool isAlertMark(const QString& text);

} // namespace MarkSeverity
