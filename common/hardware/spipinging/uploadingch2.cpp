/*
 * Uploads channel 2's samples, clearing its pending flag before the upload, and then chooses the
 * next state.
 */
#include "uploadingch2.h"

#include "hardware/spipinging/echosounderspi_controller.h"
#include "hardware/spipinging/idlestate.h"
#include "hardware/spipinging/startmuxedpinging.h"
#include "hardware/spipinging/startpingingch2.h"
#include "hardware/spipinging/uploadingch1.h"
#include "hardware/spipinging/waitingtofinishmeasurement.h"

AbstractPingingState* UploadingCh2::exit()
{
    EchosounderSPI_Controller* c = controller();
    // Muxed: a pending channel-1 upload is finished first. Then the next muxed cycle starts if any
    // channel is wanted; otherwise the machine goes idle.
    if (c->isPingingMuxed()) {
        if (c->channel(0).uploadPending)
            return new UploadingCh1(c);
        if (c->channelWanted(0) || c->channelWanted(1))
            return new StartMuxedPinging(c);
        return new IdleState(c);
    }
    // Alternating: if a channel-1 measurement is still running, it is waited for before channel 2
    // pings again.
    if (c->channel(0).inFlight)
        return new WaitingToFinishMeasurement(c);
    if (c->channelWanted(1))
        return createPingOrWaitState(c, new StartPingingCh2(c));
    return new IdleState(c);
}

void UploadingCh2::enter()
{
    controller()->channel(1).uploadPending = false;
    uploadCh2();
    goToNextState();
}
