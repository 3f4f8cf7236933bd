#pragma once

#include <QString>

// Reads the system type chosen for a sibling speed-log product from its own
// setup file.
class SystemTypeReader
{
public:
    // 1 or 3 when the file says so, otherwise 2.
    static int getSystemType();
    static QString filePath();
};
