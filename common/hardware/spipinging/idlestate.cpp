/*
 * Idle state of the pinging state machine. Entering it clears every channel's in-flight and upload
 * flags, marks the controller idle and confirms mute. Leaving it picks the first start state for
 * the channels that are wanted.
 */
#include "idlestate.h"

#include "hardware/spipinging/echosounderspi_controller.h"
#include "hardware/spipinging/startmuxedpinging.h"
#include "hardware/spipinging/startpingingch1.h"
#include "hardware/spipinging/startpingingch2.h"

AbstractPingingState* IdleState::exit()
{
    EchosounderSPI_Controller* c = controller();
    c->setIdle(false);
    // With no channel wanted, leaving just enters idle again and the transceiver stays muted.
    if (!c->channelWanted(0) && !c->channelWanted(1))
        return new IdleState(c);
    emit c->muteConfirmed(false);
    // Muxed pinging is chosen before the per-channel order, in which channel 1 comes before
    // channel 2.
    if (c->isPingingMuxed())
        return createPingOrWaitState(c, new StartMuxedPinging(c));
    if (c->channelWanted(0))
        return createPingOrWaitState(c, new StartPingingCh1(c));
    return createPingOrWaitState(c, new StartPingingCh2(c));
}

void IdleState::enter()
{
    EchosounderSPI_Controller* c = controller();
    for (int index : { 0, 1 }) {
        c->channel(index).inFlight = false;
        c->channel(index).uploadPending = false;
    }
    c->setIdle(true);
    emit c->muteConfirmed(true);
    // A single ping asked for during the cycle that just ended is served now.
    if (c->anySinglePing())
        resumeFromIdleLater();
}
