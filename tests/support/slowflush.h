#pragma once

// A slow disk for this test program, as a worn card or a slow USB stick:
// while an object lives, every flush to the disk (fsync, fdatasync; a saved
// file's commit makes one) takes the set time longer, on whichever thread
// makes it, and is counted. What bench/slowdisk.c does by preloading, here
// inside the test program.
class SlowFlush
{
public:
    explicit SlowFlush(int delayMs = 0);
    ~SlowFlush();
    SlowFlush(const SlowFlush&) = delete;
    SlowFlush& operator=(const SlowFlush&) = delete;

    // Flushes made since the object was made.
    int count() const;
};
