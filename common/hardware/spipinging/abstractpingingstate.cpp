/*
 * Helpers shared by the ping states: wrapping a state in a wait, and forwarding to controller
 * steps that only this friend class can reach.
 */
#include "abstractpingingstate.h"

#include "hardware/spipinging/echosounderspi_controller.h"
#include "hardware/spipinging/emptywaitstate.h"

AbstractPingingState* AbstractPingingState::createPingOrWaitState(EchosounderSPI_Controller* controller,
                                                                  AbstractPingingState* state)
{
    // The wait state takes ownership of state and hands it on from its exit().
    if (controller->useWaitState())
        return new EmptyWaitState(controller, state);
    return state;
}

void AbstractPingingState::goToNextState()
{
    m_controller->goToNextPingingState();
}

void AbstractPingingState::uploadCh1()
{
    m_controller->ch1UploadData();
}

void AbstractPingingState::uploadCh2()
{
    m_controller->ch2UploadData();
}

void AbstractPingingState::resumeFromIdleLater()
{
    m_controller->resumeFromIdleLater();
}
