#pragma once

#include <QtGlobal>

// Received entries that settings records have written into a field since the
// program started; the difference over one received text tells whether it
// applied anything at all. Settings records live on the main thread only.
namespace AppliedEntryCounter
{
quint64 count();
void increment();
} // namespace AppliedEntryCounter
