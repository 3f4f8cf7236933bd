/*
 * Feeds measurements into each channel's current data set, starting with the low-frequency sets. A
 * missing depth or SNR counts toward invalidating the set. A good measurement is stored and
 * centres both channels' depth limits on it. A completed low set moves a dual-frequency channel to
 * its high set. Once both channels are finished the calibration ends, and a finished channel 1
 * hands over to channel 2.
 */
#include "calibration/runningstate.h"

#include "calibration/calibrationdata.h"
#include "calibration/snrcalibrationcontroller.h"

namespace SnrCalibrationNamespace {

void RunningState::stateSpecific_EnterState()
{
    m_lostCounters = {0, 0};
    m_controller->clearCalibData();
    for (int channel = 1; channel <= 2; ++channel)
        m_controller->setCurrentData(channel, &m_controller->lowData(channel));
}

void RunningState::addMeasurement(int channel, float snr, float depth)
{
    CalibrationData* data = m_controller->currentData(channel);
    // A ready set ignores further pings, including while the channel waits to be switched.
    if (data->isDataReady())
        return;
    int& lost = m_lostCounters[channel == 1 ? 0 : 1];
    // Example: with m_limit 5, the sixth bad ping in a row invalidates the set and clears the
    // count.
    if (depth < 0.1f || snr < 0.1f) {
        if (++lost > m_limit) {
            data->invalidateData();
            lost = 0;
        }
    } else {
        data->addMeasurement(snr, depth);
        lost = 0;
        // Both channels' limits follow the depth measured on either channel.
        m_controller->adjustDepthSettings(1, depth);
        m_controller->adjustDepthSettings(2, depth);
    }
    if (data->isDataReady()) {
        data->calculateResults();
        if (!m_controller->isChannelCalibrationFinished(channel)) {
            m_controller->switchTransducerToHighFrequency(channel);
            m_controller->setCurrentData(channel, &m_controller->highData(channel));
            // Starting from -20, the 26th bad ping in a row, not the 6th, invalidates the new high
            // set. A good ping clears the count to 0.
            lost = m_afterFrequencyChange;
        }
    }
    if (m_controller->isChannelCalibrationFinished(1) && m_controller->isChannelCalibrationFinished(2))
        m_controller->finishCalibration();
    // A selected channel 2 takes over once channel 1 is done, and a channel that is not selected
    // counts as finished.
    if (m_controller->isChannelCalibrationFinished(1) && m_controller->getCurrentActiveChannel() == 1
        && m_controller->isTransducerSelectedForCalib(2))
        m_controller->switchToChannel(2);
}

} // namespace SnrCalibrationNamespace
