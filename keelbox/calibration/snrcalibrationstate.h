#pragma once

namespace SnrCalibrationNamespace {

class SnrCalibrationController;

// One state of the SNR calibration; its number is the position in the
// calibration's Status list. No state uses a time-out, so none keeps a timer.
class SnrCalibrationState
{
public:
    SnrCalibrationState(SnrCalibrationController* controller, int status)
        : m_controller(controller)
        , m_status(status)
    {
    }
    virtual ~SnrCalibrationState() = default;

    virtual void addMeasurement(int channel, float snr, float depth) {}
    void enterState();
    void exitState();
    int status() const { return m_status; }

protected:
    virtual void stateSpecific_EnterState() {}
    virtual void stateSpecific_ExitState() {}

    SnrCalibrationController* m_controller;

private:
    int m_status;
};

} // namespace SnrCalibrationNamespace
