#pragma once

#include "autofunctions/linearautofunctions.h"

// Sets the transducer's pulse width from the range: a fixed value for the
// 5 m and 10 m ranges, a straight line over the range above, at most 3000 us.
class PulseWidthAutoFunction : public LinearAutoFunctions
{
    Q_OBJECT
public:
    PulseWidthAutoFunction(ESSetup* setup, ESRuntime* runtime, int channel, QObject* parent);

    void destroyConnections() override;
    void setValuesAndCreateConnections() override;
    void setCalculatedValue() override;

    bool pulseWidthAutoOn() const { return m_pulseWidthAutoOn; }

public slots:
    void rangeChanged(int range_index) override;
    void setPulseWidthAtLessThan20m(int pulse_width);

private:
    bool m_pulseWidthAutoOn = false;
    int m_pulseWidthAtLessThan20m = 0;
};
