#pragma once

#include <cstddef>
#include <cstdint>

#include <QByteArray>

// What every fuzz target needs before the first input: the program role
// (ES_FUZZ_ROLE "display" or "junctionbox", display by default), a temporary
// ES_ROOT, an application object, silent logging and a command runner that
// starts nothing.
class FuzzEnvironment
{
public:
    static void setUp();
    // After each input: lets finished jobs and deferred deletions go.
    static void settle();
    static bool junctionBox();
    static QByteArray bytes(const uint8_t* data, size_t size)
    {
        return QByteArray(reinterpret_cast<const char*>(data), int(size));
    }
};
