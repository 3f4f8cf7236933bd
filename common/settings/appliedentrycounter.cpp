/*
 * Holds the applied-entry count in one plain global, read and incremented without any locking.
 */
#include "appliedentrycounter.h"

namespace
{
quint64 g_applied = 0;
} // namespace

quint64 AppliedEntryCounter::count()
{
    return g_applied;
}

void AppliedEntryCounter::increment()
{
    ++g_applied;
}
