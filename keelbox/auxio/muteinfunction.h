#pragma once

#include "auxio/abstractpingingfunction.h"

// A mute contact: mutes or unmutes the sensor and has both channels'
// pinging settings applied again.
class MuteInFunction : public AbstractPingingFunction
{
    Q_OBJECT
public:
    using AbstractPingingFunction::AbstractPingingFunction;

    void setSelected(bool selected) override;
    // Whether the muted sensor raises its alert.
    virtual bool useAlert(bool active) const;

public slots:
    void setState(bool active = true) override;
};
