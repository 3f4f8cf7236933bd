/*
 * Exiting saves settings and resets depth limits; entering loads them back only after an earlier
 * exit, never on the first entry.
 */
#include "calibration/waitingstate.h"

#include "calibration/snrcalibrationcontroller.h"

namespace SnrCalibrationNamespace {

void WaitingState::stateSpecific_EnterState()
{
    if (m_returning)
        m_controller->loadSettings();
    m_returning = false;
}

void WaitingState::stateSpecific_ExitState()
{
    m_returning = true;
    m_controller->saveSettings();
    m_controller->resetDepthLimits();
}

} // namespace SnrCalibrationNamespace
