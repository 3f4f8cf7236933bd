/*
 * Declares the range-driven power function: five per-range power fields filled from the frequency
 * record, the slots that update them, and the capped power write.
 */
#pragma once

#include "autofunctions/estransducerautofunctions.h"

// Sets the transducer's output power from a five-step table by range, never
// above the installation's maximum.
class PowerAutoFunction : public ESTransducerAutoFunctions
{
    Q_OBJECT
public:
    PowerAutoFunction(ESSetup* setup, ESRuntime* runtime, int channel, QObject* parent);
    using ESTransducerAutoFunctions::depthChanged;

    // Drops the connections made by setValuesAndCreateConnections; call it before setting up again
    // so that connections do not pile up.
    void destroyConnections() override;
    void setValuesAndCreateConnections() override;
    void setCalculatedPower(int power);

public slots:
    void depthChanged(double depth, bool force_recalculation) override;
    void rangeChanged(int range_index) override;
    // These setters only store the value; it takes effect at the next range change.
    void setPowerAtLessThan20m(int v) { m_powerAtLessThan20m = v; }
    void setPowerAt20m(int v) { m_powerAt20m = v; }
    void setPowerAt50m(int v) { m_powerAt50m = v; }
    void setPowerAt100m(int v) { m_powerAt100m = v; }
    void setPowerAtMoreThan100m(int v) { m_powerAtMoreThan100m = v; }

private:
    int m_powerAtLessThan20m = 0;
    int m_powerAt20m = 0;
    int m_powerAt50m = 0;
    int m_powerAt100m = 0;
    int m_powerAtMoreThan100m = 0;
};
