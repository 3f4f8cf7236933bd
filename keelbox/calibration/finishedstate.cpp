/*
 * Entering the finished state publishes the result texts of both channels at both frequencies.
 */
#include "calibration/finishedstate.h"

#include "calibration/snrcalibrationcontroller.h"

namespace SnrCalibrationNamespace {

void FinishedState::stateSpecific_EnterState()
{
    m_controller->writeResultTexts();
}

} // namespace SnrCalibrationNamespace
