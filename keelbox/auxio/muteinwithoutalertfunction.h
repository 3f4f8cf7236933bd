#pragma once

#include "auxio/muteinfunction.h"

// A mute contact whose muting does not raise the sensor-muted alert.
class MuteInWithoutAlertFunction : public MuteInFunction
{
    Q_OBJECT
public:
    using MuteInFunction::MuteInFunction;

    bool useAlert(bool active) const override;
};
