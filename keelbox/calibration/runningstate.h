#pragma once

#include "calibration/snrcalibrationstate.h"

#include <QList>

namespace SnrCalibrationNamespace {

// Collects the best SNR of the good pings of each selected channel and
// frequency until every data set is complete.
class RunningState : public SnrCalibrationState
{
public:
    explicit RunningState(SnrCalibrationController* controller) : SnrCalibrationState(controller, 4) {}
    void addMeasurement(int channel, float snr, float depth) override;

protected:
    void stateSpecific_EnterState() override;

private:
    QList<int> m_lostCounters{0, 0};
    int m_limit = 5;
    // After a frequency change the new echo needs time to settle.
    int m_afterFrequencyChange = -20;
};

} // namespace SnrCalibrationNamespace
