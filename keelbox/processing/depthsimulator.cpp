/*
 * Decides whether depth simulation is on and supplies the simulated depth. It runs only while the
 * diagnostics mode is fixed or changing and the source equals kSourceKx40; changes to either
 * setting re-evaluate the state, which stays false until one fires.
 */
#include "processing/depthsimulator.h"

#include "settings/esdataclass.h"
#include "settings/esdiagnosticssetup.h"
#include "settings/essetup.h"

#include <cmath>

namespace {
enum SimulateDepth { SimulationOff = 0, SimulationFixed = 1, SimulationChanging = 2 };
constexpr int kSourceKx40 = 0;
constexpr int kChangingPeriod = 120;
}

DepthSimulator::DepthSimulator(QObject* parent)
    : QObject(parent)
    , m_settings(ESDataClass::instance()->getESSetup()->getDiagnosticsSetup())
{
    connect(m_settings, &ESDiagnosticsSetup::SimulateDepthChanged, this,
            [this](int value) { evaluateSimulationState(float(value)); });
    connect(m_settings, &ESDiagnosticsSetup::SourceChanged, this,
            [this](int value) { evaluateSimulationState(float(value)); });
}

void DepthSimulator::evaluateSimulationState(float)
{
    const int mode = m_settings->getSimulateDepth();
    const bool wanted =
        (mode == SimulationFixed || mode == SimulationChanging) && m_settings->getSource() == kSourceKx40;
    // Emits only on a change; the slot's argument is ignored and both settings are read again.
    if (wanted == m_simulationOn)
        return;
    m_simulationOn = wanted;
    emit simulationStateChanged(m_simulationOn);
}

float DepthSimulator::getSimulatedDepth()
{
    if (m_settings->getSource() != kSourceKx40)
        return 0.0f;
    const double depth = m_settings->getDepth();
    switch (m_settings->getSimulateDepth()) {
    case SimulationFixed:
        return float(depth);
    case SimulationChanging:
        m_step = (m_step + 1) % kChangingPeriod;
        // The step advances before use through 120 calls, one sine period, so the depth swings
        // between 1 and 3 times the set depth: step 30 gives sin(π/2) = 1, so 3 × depth.
        return float(depth * (2.0 + std::sin(m_step * M_PI / 60.0)));
    default:
        return 0.0f;
    }
}
