#pragma once

#include "calibration/gettingreadystate.h"

namespace SnrCalibrationNamespace {

// The calibration set-up is in place and no bottom can be found until the
// operator enters the depth; six valid depths in a row on every selected
// channel make the calibration ready.
class ManualDepthEntryState : public GettingReadyState
{
public:
    explicit ManualDepthEntryState(SnrCalibrationController* controller) : GettingReadyState(controller, 2) {}
    void addMeasurement(int channel, float snr, float depth) override;

protected:
    void stateSpecific_EnterState() override;
};

} // namespace SnrCalibrationNamespace
