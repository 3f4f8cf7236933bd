#pragma once

#include "calibration/snrcalibrationstate.h"

namespace SnrCalibrationNamespace {

// Both transducers are connected: the operator chooses the channels.
class ChannelSelectionState : public SnrCalibrationState
{
public:
    explicit ChannelSelectionState(SnrCalibrationController* controller) : SnrCalibrationState(controller, 1) {}
};

} // namespace SnrCalibrationNamespace
