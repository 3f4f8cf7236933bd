#pragma once

#include "hardware/spipinging/abstractpingingstate.h"

// Starts a measurement on channel 2 and moves on at once.
class StartPingingCh2 : public AbstractPingingState
{
public:
    using AbstractPingingState::AbstractPingingState;

    AbstractPingingState* exit() override;
    void enter() override;
};
