/*
 * Counts lost bottoms per channel while ready. Good depths do not reset the count.
 */
#include "calibration/readystate.h"

#include "calibration/snrcalibrationcontroller.h"

namespace SnrCalibrationNamespace {

void ReadyState::addMeasurement(int channel, float, float depth)
{
    if (depth >= 0.1f)
        return;
    // With m_limit 4, the fifth lost depth on either channel leaves for manual depth entry.
    if (++m_lostCounters[channel == 1 ? 0 : 1] > m_limit)
        m_controller->requestManualDepthEntry();
}

} // namespace SnrCalibrationNamespace
