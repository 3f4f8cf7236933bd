/*
 * Starts a channel-1 measurement, marks the channel in flight and starts the wait timer. While the
 * measurement runs, a pending channel-2 upload is done; if none is pending, the machine just
 * waits.
 */
#include "startpingingch1.h"

#include "hardware/spipinging/echosounderspi_controller.h"
#include "hardware/spipinging/uploadingch2.h"
#include "hardware/spipinging/waitingtofinishmeasurement.h"

AbstractPingingState* StartPingingCh1::exit()
{
    if (controller()->channel(1).uploadPending)
        return new UploadingCh2(controller());
    return new WaitingToFinishMeasurement(controller());
}

void StartPingingCh1::enter()
{
    EchosounderSPI_Controller* c = controller();
    c->channel(0).inFlight = true;
    c->ch1Measure();
    c->startWaitingTimer();
    goToNextState();
}
