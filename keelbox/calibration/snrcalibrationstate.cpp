#include "calibration/snrcalibrationstate.h"

#include "calibration/snrcalibrationcontroller.h"

#include <QDebug>

namespace SnrCalibrationNamespace {

void SnrCalibrationState::enterState()
{
    // The status goes out first: the range function reacts to it before the
    // state's own work.
    m_controller->announceStatus(m_status);
    qDebug() << "State entered: " << m_status;
    stateSpecific_EnterState();
}

void SnrCalibrationState::exitState()
{
    qDebug() << "State exited: " << m_status;
    stateSpecific_ExitState();
}

} // namespace SnrCalibrationNamespace
