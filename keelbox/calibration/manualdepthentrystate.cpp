#include "calibration/manualdepthentrystate.h"

#include "calibration/snrcalibrationcontroller.h"

#include <algorithm>

namespace SnrCalibrationNamespace {

void ManualDepthEntryState::stateSpecific_EnterState()
{
    m_controller->initSettingsForCalibration();
    // A channel that is not calibrated counts as ready from the start.
    for (int channel = 1; channel <= 2; ++channel)
        m_validDepthCounters[channel - 1] = m_controller->isTransducerSelectedForCalib(channel) ? 0 : m_requiredCount + 1;
    m_controller->setInvalidDepthLimits();
    m_controller->resetProgress();
}

void ManualDepthEntryState::addMeasurement(int channel, float, float depth)
{
    int& counter = m_validDepthCounters[channel == 1 ? 0 : 1];
    counter = depth > 0.1f ? counter + 1 : 0;
    if (counter <= m_requiredCount)
        return;
    // Every selected channel must hold the bottom, not only this one.
    if (std::all_of(m_validDepthCounters.begin(), m_validDepthCounters.end(),
                    [this](int count) { return count > m_requiredCount; }))
        m_controller->setCalibrationReadyToStart();
}

} // namespace SnrCalibrationNamespace
