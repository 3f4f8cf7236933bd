#pragma once

#include "calibration/snrcalibrationstate.h"

#include <QList>

namespace SnrCalibrationNamespace {

// Waiting for the operator's start; a bottom lost too often sends the
// calibration back to the depth entry.
class ReadyState : public SnrCalibrationState
{
public:
    explicit ReadyState(SnrCalibrationController* controller) : SnrCalibrationState(controller, 3) {}
    void addMeasurement(int channel, float snr, float depth) override;

protected:
    void stateSpecific_EnterState() override { m_lostCounters = {0, 0}; }

private:
    QList<int> m_lostCounters{0, 0};
    int m_limit = 4;
};

} // namespace SnrCalibrationNamespace
