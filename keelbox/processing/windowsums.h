#pragma once

#include <vector>

// Running sums over one sample vector, so that the bottom search can take the
// sum, the sum of squares and the number of zero samples of any window at the
// cost of two look-ups instead of a pass over the window.
class WindowSums
{
public:
    void build(const std::vector<unsigned int>& samples);
    int size() const { return m_size; }

    // Over samples [from, to), clipped to the vector; 0 for an empty range.
    long long sum(int from, int to) const;
    double sumOfSquares(int from, int to) const;
    int zeros(int from, int to) const;

private:
    bool clip(int& from, int& to) const;

    __extension__ typedef unsigned __int128 Wide;
    int m_size = 0;
    std::vector<long long> m_sums;
    std::vector<Wide> m_squares;
    std::vector<int> m_zeros;
};
