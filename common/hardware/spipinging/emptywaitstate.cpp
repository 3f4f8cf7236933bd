/*
 * Wait state: it holds the following state until exit() hands it over, starts the delay timer and
 * runs pending uploads while the delay runs.
 */
#include "emptywaitstate.h"

#include "hardware/spipinging/echosounderspi_controller.h"

EmptyWaitState::EmptyWaitState(EchosounderSPI_Controller* controller, AbstractPingingState* following)
    : AbstractPingingState(controller)
    , m_following(following)
{
}

EmptyWaitState::~EmptyWaitState()
{
    delete m_following;
}

AbstractPingingState* EmptyWaitState::exit()
{
    AbstractPingingState* following = m_following;
    // Cleared so the destructor does not delete the state the controller now owns.
    m_following = nullptr;
    return following;
}

void EmptyWaitState::enter()
{
    EchosounderSPI_Controller* c = controller();
    // Started first, so the delay counts from entry rather than from the end of the uploads.
    c->startWaitingTimer();
    if (c->channel(0).uploadPending) {
        c->channel(0).uploadPending = false;
        uploadCh1();
    }
    if (c->channel(1).uploadPending) {
        c->channel(1).uploadPending = false;
        uploadCh2();
    }
}
