#pragma once

// Timing helpers shared by the benchmarks that measure one step many times.

#include <algorithm>
#include <ctime>
#include <vector>

namespace BenchTiming {

// CPU time of this thread, so that other processes on a shared machine do
// not count.
inline double threadMicros()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

struct Timing
{
    double mean = 0.0;
    double median = 0.0;
    double p99 = 0.0;
};

inline Timing summarise(std::vector<double> micros)
{
    Timing timing;
    if (micros.empty())
        return timing;
    std::sort(micros.begin(), micros.end());
    for (double value : micros)
        timing.mean += value;
    timing.mean /= double(micros.size());
    timing.median = micros[micros.size() / 2];
    timing.p99 = micros[micros.size() * 99 / 100];
    return timing;
}

} // namespace BenchTiming
