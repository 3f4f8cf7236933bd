/*
 * Uploads channel 1's samples, clearing its pending flag before the upload, and then chooses the
 * next state.
 */
#include "uploadingch1.h"

#include "hardware/spipinging/echosounderspi_controller.h"
#include "hardware/spipinging/idlestate.h"
#include "hardware/spipinging/startmuxedpinging.h"
#include "hardware/spipinging/startpingingch1.h"
#include "hardware/spipinging/uploadingch2.h"
#include "hardware/spipinging/waitingtofinishmeasurement.h"

AbstractPingingState* UploadingCh1::exit()
{
    EchosounderSPI_Controller* c = controller();
    // Muxed: a pending channel-2 upload is finished first. Then the next muxed cycle starts if any
    // channel is wanted; otherwise the machine goes idle.
    if (c->isPingingMuxed()) {
        if (c->channel(1).uploadPending)
            return new UploadingCh2(c);
        if (c->channelWanted(0) || c->channelWanted(1))
            return new StartMuxedPinging(c);
        return new IdleState(c);
    }
    // Alternating: if a channel-2 measurement is still running, it is waited for before channel 1
    // pings again.
    if (c->channel(1).inFlight)
        return new WaitingToFinishMeasurement(c);
    if (c->channelWanted(0))
        return createPingOrWaitState(c, new StartPingingCh1(c));
    return new IdleState(c);
}

void UploadingCh1::enter()
{
    controller()->channel(0).uploadPending = false;
    uploadCh1();
    goToNextState();
}
