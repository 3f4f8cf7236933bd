#pragma once

#include "hardware/spipinging/abstractpingingstate.h"

// Uploads channel 2's samples and moves on at once.
class UploadingCh2 : public AbstractPingingState
{
public:
    using AbstractPingingState::AbstractPingingState;

    AbstractPingingState* exit() override;
    void enter() override;
};
