/*
 * Ends a measurement when the wait timer fires. Channels that were in flight become pending
 * uploads, and the next state depends on whether pinging is muxed.
 */
#include "waitingtofinishmeasurement.h"

#include "hardware/spipinging/echosounderspi_controller.h"
#include "hardware/spipinging/emptywaitstate.h"
#include "hardware/spipinging/idlestate.h"
#include "hardware/spipinging/startmuxedpinging.h"
#include "hardware/spipinging/startpingingch1.h"
#include "hardware/spipinging/startpingingch2.h"
#include "hardware/spipinging/uploadingch1.h"
#include "hardware/spipinging/uploadingch2.h"

AbstractPingingState* WaitingToFinishMeasurement::exit()
{
    EchosounderSPI_Controller* c = controller();
    EchosounderSPI_Controller::ChannelFlags& ch1 = c->channel(0);
    EchosounderSPI_Controller::ChannelFlags& ch2 = c->channel(1);
    if (c->isPingingMuxed()) {
        ch1.uploadPending = ch1.inFlight;
        ch2.uploadPending = ch2.inFlight;
        ch1.inFlight = false;
        ch2.inFlight = false;
        if (c->useWaitState()) {
            // Back to rest once nothing is wanted, instead of cycling empty for ever.
            if (c->channelWanted(0) || c->channelWanted(1))
                return new EmptyWaitState(c, new StartMuxedPinging(c));
            return new EmptyWaitState(c, new IdleState(c));
        }
        // Channel 1 uploads first; UploadingCh1 then moves on to a pending channel-2 upload.
        if (ch1.uploadPending)
            return new UploadingCh1(c);
        if (ch2.uploadPending)
            return new UploadingCh2(c);
        return new IdleState(c);
    }
    // Alternating: when channel 1 finishes and channel 2 is wanted, channel 2 starts at once and
    // StartPingingCh2 uploads channel 1 during its measurement. Otherwise channel 1 uploads now.
    if (ch1.inFlight) {
        ch1.inFlight = false;
        ch1.uploadPending = true;
        if (c->channelWanted(1))
            return createPingOrWaitState(c, new StartPingingCh2(c));
        return new UploadingCh1(c);
    }
    if (ch2.inFlight) {
        ch2.inFlight = false;
        ch2.uploadPending = true;
        if (c->channelWanted(0))
            return createPingOrWaitState(c, new StartPingingCh1(c));
        return new UploadingCh2(c);
    }
    // Nothing was in flight, so the cycle ends in idle.
    return new IdleState(c);
}

void WaitingToFinishMeasurement::enter()
{
}
