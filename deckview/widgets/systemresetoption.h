#pragma once

#include <QMetaType>

// The choice reported by the system reset panel.
enum SystemResetOption {
    ResetOptionRestart = 0,
    ResetOptionRestoreExceptNet = 1,
    ResetOptionRestoreAll = 2,
    ResetOptionCancel = 3
};
Q_DECLARE_METATYPE(SystemResetOption)
