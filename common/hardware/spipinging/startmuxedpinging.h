#pragma once

#include "hardware/spipinging/abstractpingingstate.h"

// Starts the measurement of a multiplexed cycle: both channels, or the one that is on.
class StartMuxedPinging : public AbstractPingingState
{
public:
    using AbstractPingingState::AbstractPingingState;

    AbstractPingingState* exit() override;
    void enter() override;
};
