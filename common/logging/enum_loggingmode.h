#pragma once

#include <QMetaType>

// What happens when the logging device's space is used up: Loop deletes the
// oldest data, Stop stops logging. Follows the history setup's "Mode".
enum enum_LoggingMode : int { LoggingMode_Loop = 0, LoggingMode_Stop = 1 };

Q_DECLARE_METATYPE(enum_LoggingMode)
