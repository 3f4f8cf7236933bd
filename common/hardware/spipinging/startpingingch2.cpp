/*
 * Starts a channel-2 measurement, marks the channel in flight and starts the wait timer. While the
 * measurement runs, a pending channel-1 upload is done; if none is pending, the machine just
 * waits.
 */
#include "startpingingch2.h"

#include "hardware/spipinging/echosounderspi_controller.h"
#include "hardware/spipinging/uploadingch1.h"
#include "hardware/spipinging/waitingtofinishmeasurement.h"

AbstractPingingState* StartPingingCh2::exit()
{
    if (controller()->channel(0).uploadPending)
        return new UploadingCh1(controller());
    return new WaitingToFinishMeasurement(controller());
}

void StartPingingCh2::enter()
{
    EchosounderSPI_Controller* c = controller();
    c->channel(1).inFlight = true;
    c->ch2Measure();
    c->startWaitingTimer();
    goToNextState();
}
