#pragma once

#include "hardware/spipinging/abstractpingingstate.h"

// Starts a measurement on channel 1 and moves on at once.
class StartPingingCh1 : public AbstractPingingState
{
public:
    using AbstractPingingState::AbstractPingingState;

    AbstractPingingState* exit() override;
    void enter() override;
};
