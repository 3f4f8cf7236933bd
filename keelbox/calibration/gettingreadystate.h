#pragma once

#include "calibration/snrcalibrationstate.h"

#include <QList>

namespace SnrCalibrationNamespace {

// A state that waits for enough valid depths on every selected channel.
class GettingReadyState : public SnrCalibrationState
{
public:
    using SnrCalibrationState::SnrCalibrationState;

protected:
    // Valid depths in a row, per channel (index 0 = channel 1).
    QList<int> m_validDepthCounters{0, 0};
    int m_requiredCount = 5;
};

} // namespace SnrCalibrationNamespace
