#pragma once

#include "hardware/spipinging/abstractpingingstate.h"

// Waits the measurement time; the wait timer leaves it.
class WaitingToFinishMeasurement : public AbstractPingingState
{
public:
    using AbstractPingingState::AbstractPingingState;

    AbstractPingingState* exit() override;
    void enter() override;
};
