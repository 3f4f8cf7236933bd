#pragma once

#include "hardware/spipinging/abstractpingingstate.h"

// Rest between cycles: nothing in flight, the transceiver muted.
class IdleState : public AbstractPingingState
{
public:
    using AbstractPingingState::AbstractPingingState;

    AbstractPingingState* exit() override;
    void enter() override;
};
