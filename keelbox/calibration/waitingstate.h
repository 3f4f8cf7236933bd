#pragma once

#include "calibration/snrcalibrationstate.h"

namespace SnrCalibrationNamespace {

// No calibration: leaving remembers the settings, coming back restores them.
class WaitingState : public SnrCalibrationState
{
public:
    explicit WaitingState(SnrCalibrationController* controller) : SnrCalibrationState(controller, 0) {}

protected:
    void stateSpecific_EnterState() override;
    void stateSpecific_ExitState() override;

private:
    bool m_returning = false;
};

} // namespace SnrCalibrationNamespace
