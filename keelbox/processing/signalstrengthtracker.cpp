/*
 * Counts consecutive checks whose range maximum exceeds the limit and returns true on every
 * m_required-th consecutive hit.
 */
#include "processing/signalstrengthtracker.h"

#include <algorithm>

bool SignalStrengthTracker::checkIfMaximumIsInsideLimits(std::vector<unsigned int>::const_iterator first,
                                                         std::vector<unsigned int>::const_iterator last,
                                                         unsigned int limit)
{
    // An empty range counts as not above and breaks the streak.
    const bool above = first < last && *std::max_element(first, last) > limit;
    if (!above) {
        m_count = 0;
        return false;
    }
    if (++m_count < m_required)
        return false;
    // The count restarts after a hit, so a signal that stays above reports true on the 3rd, 6th,
    // 9th check and so on.
    m_count = 0;
    return true;
}
