/*
 * Starts one multiplexed measurement. A single-ping request, or both channels on, measures both
 * together; otherwise only the channel that is on is measured, and with neither on nothing is
 * measured. In every case the wait timer starts and the machine moves on to
 * WaitingToFinishMeasurement.
 */
#include "startmuxedpinging.h"

#include "hardware/spipinging/echosounderspi_controller.h"
#include "hardware/spipinging/waitingtofinishmeasurement.h"

AbstractPingingState* StartMuxedPinging::exit()
{
    return new WaitingToFinishMeasurement(controller());
}

void StartMuxedPinging::enter()
{
    EchosounderSPI_Controller* c = controller();
    const bool ch1On = c->channel(0).on;
    const bool ch2On = c->channel(1).on;
    if (c->anySinglePing() || (ch1On && ch2On)) {
        c->channel(0).inFlight = true;
        c->channel(1).inFlight = true;
        c->bothChMeasure();
    } else if (ch1On) {
        c->channel(0).inFlight = true;
        c->ch1Measure();
    } else if (ch2On) {
        c->channel(1).inFlight = true;
        c->ch2Measure();
    }
    c->startWaitingTimer();
    goToNextState();
}
