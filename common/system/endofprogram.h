#pragma once

// The end of a program, once its event loop has ended: the last setup saves
// and logs reach the disk, the recording threads stop, and the display's
// junction box ends. The main thread no longer kicks the watchdog then, and a
// slow disk may keep the end longer than the running limit; the watchdog
// watches the whole end with a limit of its own instead, so that a slow end
// is not cut and a hung one does not run on.
class EndOfProgram
{
public:
    // The junction box's end, measured with every flush to the disk 2 s
    // slower (a worn card, a slow stick): 65-67 s when it comes right after
    // the start, every setup file still waiting (30 saves in turn, then the
    // 14 logs at once); 4.5 s after a settled run.
    static constexpr int kJunctionBoxLimitMs = 90000;
    // The display waits for the junction box to end, or to be ended by its
    // own watchdog (at the first check after the limit, with its report),
    // before it kills it.
    static constexpr int kJunctionBoxStopWaitMs = kJunctionBoxLimitMs + 3000;
    // A junction box that was killed is gone at once unless it is stuck in
    // the kernel.
    static constexpr int kJunctionBoxKillWaitMs = 2000;
    // The display's end holds the junction box's, and its own: its 14 logs
    // at once, 5.1 s on the same slow disk.
    static constexpr int kDisplayLimitMs = kJunctionBoxStopWaitMs + kJunctionBoxKillWaitMs + 15000;

    // The end's limit of the program this is (its build identity's role).
    static int limitMs();
    // Called on the main thread once its event loop has ended: from now on
    // its watchdog entry counts the whole end against the limit.
    static void watch(int limitMs);
};
