#pragma once

#include "calibration/snrcalibrationstate.h"

namespace SnrCalibrationNamespace {

// The results are shown; the operator accepts or cancels.
class FinishedState : public SnrCalibrationState
{
public:
    explicit FinishedState(SnrCalibrationController* controller) : SnrCalibrationState(controller, 5) {}

protected:
    void stateSpecific_EnterState() override;
};

} // namespace SnrCalibrationNamespace
