#pragma once

#include <vector>

// Tells when a signal maximum has stayed above a limit for several checks
// in a row.
class SignalStrengthTracker
{
public:
    void reset() { m_count = 0; }
    bool checkIfMaximumIsInsideLimits(std::vector<unsigned int>::const_iterator first,
                                      std::vector<unsigned int>::const_iterator last, unsigned int limit);

private:
    int m_required = 3;
    int m_count = 0;
};
