#pragma once

#include "hardware/spipinging/abstractpingingstate.h"

// A wait of one delay time before the state it holds; the uploads still
// pending are done at its start.
class EmptyWaitState : public AbstractPingingState
{
public:
    EmptyWaitState(EchosounderSPI_Controller* controller, AbstractPingingState* following);
    ~EmptyWaitState() override;

    AbstractPingingState* exit() override;
    void enter() override;

    AbstractPingingState* following() const { return m_following; }

private:
    AbstractPingingState* m_following;
};
