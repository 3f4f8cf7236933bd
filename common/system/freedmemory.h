#pragma once

// What the C library's allocator does with memory the program has freed.
// The junction box writes each PDF file pair on a short-lived thread; each
// such thread takes one of the allocator's per-thread arenas, and by default
// the allocator raises its trimming threshold after large blocks are freed,
// so the pages such a burst used stay resident in whichever arena it took.
// Over weeks every arena would hold a pair's peak.
namespace FreedMemory {

// At program start: keep the allocator's thresholds at their defaults, so
// that large blocks stay mapped on their own and a free arena top is given
// back, however large the blocks freed before.
void keepThresholdsFixed();

// After a burst of work on a short-lived thread: gives the free pages of
// every arena back to the system.
void giveBack();

} // namespace FreedMemory
