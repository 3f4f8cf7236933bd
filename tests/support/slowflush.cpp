#include "slowflush.h"

#include <atomic>
#include <chrono>
#include <thread>

#include <dlfcn.h>

namespace {

std::atomic<int> g_delayMs{0};
std::atomic<int> g_count{0};

using Flush = int (*)(int);

// The flush the system would have made: the next definition after this
// program's own.
Flush systemFlush(const char* name)
{
    return reinterpret_cast<Flush>(::dlsym(RTLD_NEXT, name));
}

int flushAfterDelay(Flush real, int fd)
{
    g_count.fetch_add(1);
    if (const int delay = g_delayMs.load(); delay > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    return real ? real(fd) : 0;
}

} // namespace

// Defined in the test program, so every library it loads flushes through them.
extern "C" int fsync(int fd)
{
    static const Flush real = systemFlush("fsync");
    return flushAfterDelay(real, fd);
}

extern "C" int fdatasync(int fd)
{
    static const Flush real = systemFlush("fdatasync");
    return flushAfterDelay(real, fd);
}

SlowFlush::SlowFlush(int delayMs)
{
    g_count.store(0);
    g_delayMs.store(delayMs);
}

SlowFlush::~SlowFlush()
{
    g_delayMs.store(0);
}

int SlowFlush::count() const
{
    return g_count.load();
}
