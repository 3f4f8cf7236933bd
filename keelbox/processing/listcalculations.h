#pragma once

#include <QList>

#include <algorithm>

// Statistics over lists of per-ping figures.
namespace ListCalculations {

// The element at position size/2 after sorting (the upper middle for an
// even count); 0 for an empty list.
template <typename T>
float calculateMedian(QList<T> list)
{
    if (list.isEmpty())
        return 0.0f;
    const auto middle = list.begin() + list.size() / 2;
    std::nth_element(list.begin(), middle, list.end());
    return float(*middle);
}

} // namespace ListCalculations
