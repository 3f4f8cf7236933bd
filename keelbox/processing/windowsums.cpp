/*
 * Builds prefix arrays one longer than the samples, so each window query is the difference of two
 * entries.
 */
#include "processing/windowsums.h"

#include <algorithm>

void WindowSums::build(const std::vector<unsigned int>& samples)
{
    m_size = int(samples.size());
    // Entry i holds the totals of samples [0, i): samples 2,0,3 give sums 0,2,2,5, so sum(1,3) = 5
    // − 2 = 3, and zeros 0,0,1,1.
    m_sums.resize(samples.size() + 1);
    m_squares.resize(samples.size() + 1);
    m_zeros.resize(samples.size() + 1);
    m_sums[0] = 0;
    m_squares[0] = 0;
    m_zeros[0] = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const unsigned long long value = samples[i];
        m_sums[i + 1] = m_sums[i] + (long long)value;
        // The squares use 128-bit totals, since many squared 32-bit samples overflow 64 bits; they
        // become double only when queried.
        m_squares[i + 1] = m_squares[i] + Wide(value) * value;
        m_zeros[i + 1] = m_zeros[i] + (value == 0 ? 1 : 0);
    }
}

bool WindowSums::clip(int& from, int& to) const
{
    from = std::max(from, 0);
    // Clips to [0, size]; any range that ends up empty or reversed yields 0.
    to = std::min(to, m_size);
    return from < to;
}

long long WindowSums::sum(int from, int to) const
{
    if (!clip(from, to))
        return 0;
    return m_sums[std::size_t(to)] - m_sums[std::size_t(from)];
}

double WindowSums::sumOfSquares(int from, int to) const
{
    if (!clip(from, to))
        return 0.0;
    return double(m_squares[std::size_t(to)] - m_squares[std::size_t(from)]);
}

int WindowSums::zeros(int from, int to) const
{
    if (!clip(from, to))
        return 0;
    return m_zeros[std::size_t(to)] - m_zeros[std::size_t(from)];
}
