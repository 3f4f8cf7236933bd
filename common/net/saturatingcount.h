#pragma once

#include <QtGlobal>

#include <limits>

// Error counts are raised by whatever arrives from outside, without end: they
// stop at the largest int instead of overflowing, and so do their sums.
namespace SaturatingCount
{
constexpr int kCeiling = std::numeric_limits<int>::max();

constexpr int increment(int count)
{
    return count < kCeiling ? count + 1 : count;
}

constexpr int add(int a, int b)
{
    const qint64 sum = qint64(a) + qint64(b);
    return sum > kCeiling ? kCeiling : int(sum);
}
} // namespace SaturatingCount
