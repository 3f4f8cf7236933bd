#pragma once

#include <QObject>

class ESDiagnosticsSetup;

// Replaces the measured depth by a fixed or slowly changing one while the
// diagnostics settings ask for a simulation.
class DepthSimulator : public QObject
{
    Q_OBJECT
public:
    explicit DepthSimulator(QObject* parent = nullptr);

public slots:
    void evaluateSimulationState(float source_or_state = 0.0f);
    bool isDepthSimulationOn() const { return m_simulationOn; }
    float getSimulatedDepth();

signals:
    void simulationStateChanged(bool simulation_on);

private:
    ESDiagnosticsSetup* m_settings = nullptr;
    bool m_simulationOn = false;
    int m_step = 0;
};
