/*
 * Keeps the window newest first. Each second prepends one value, and the oldest is dropped once
 * more than 900 are held. The maximum's age grows by one each second unless the window is in its
 * no-bottom state.
 */
#include "settings/maxrange15min.h"

namespace
{
// Past this the index is stale (no maximum was found above 0): start again.
const int kIndexLimit = 905;
}

void MaxRange15min::addSecond(float range, bool bottomDetected)
{
    // A bottom arriving after the no-bottom state starts a fresh window, so the zeros of the
    // bottomless seconds are dropped along with the old maximum.
    if (m_no_bottom && bottomDetected) {
        m_values.clear();
        m_maximum = 0.0f;
    }
    if (!m_no_bottom)
        ++m_index_of_maximum;

    if (!bottomDetected) {
        m_values.prepend(0.0f);
    } else {
        m_values.prepend(range);
        m_no_bottom = false;
        if (range >= m_maximum) {
            m_maximum = range;
            m_index_of_maximum = 0;
        }
    }

    // The new maximum comes from a rescan of the held values. A second without bottom while the
    // maximum is 0 puts the window back into its no-bottom state.
    if (m_index_of_maximum > WindowSeconds) {
        // The maximum has left the window.
        if (!bottomDetected && m_maximum == 0.0f) {
            m_no_bottom = true;
            m_index_of_maximum = 0;
        } else {
            m_no_bottom = false;
        }
        recomputeMaximum();
    }
    if (m_values.size() > WindowSeconds)
        m_values.removeLast();
    if (m_index_of_maximum > kIndexLimit)
        m_index_of_maximum = 0;
}

void MaxRange15min::recomputeMaximum()
{
    float largest = 0.0f;
    int index = -1;
    for (int i = 0; i < m_values.size(); ++i) {
        if (m_values.at(i) > largest) {
            largest = m_values.at(i);
            index = i;
        }
    }
    m_maximum = largest;
    if (index >= 0)
        m_index_of_maximum = index;
}
