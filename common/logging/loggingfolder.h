#pragma once

#include <QString>

// A folder the logging writes into: created with its parents and opened up
// to the group (rwxrwxr-x), so the unit's other programs can fetch and clean
// what is logged.
class LoggingFolder
{
public:
    // resolved_path is a real path (already under ES_ROOT); true when it exists.
    static bool create(const QString& resolved_path);
};
