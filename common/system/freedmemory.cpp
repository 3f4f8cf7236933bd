#include "freedmemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
// The C library's own defaults; setting them turns their growth off.
const int kMmapThresholdBytes = 128 * 1024;
const int kTrimThresholdBytes = 128 * 1024;
} // namespace

namespace FreedMemory {

void keepThresholdsFixed()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kMmapThresholdBytes);
    mallopt(M_TRIM_THRESHOLD, kTrimThresholdBytes);
#endif
}

void giveBack()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace FreedMemory
