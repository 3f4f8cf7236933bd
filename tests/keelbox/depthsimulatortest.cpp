/*
 * Checks DepthSimulator against the diagnostics settings it reads: a changing mode that follows a
 * sine, a held mode that returns the set depth, and a state signal emitted only when the on/off
 * state changes. init and cleanup put the diagnostics back to defaults around each test.
 * m_settings points at the same global settings object the simulator reads.
 */
#include "diagnosticsdefaults.h"
#include "processing/depthsimulator.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

// The simulated depth that replaces the measured one on request.
class DepthSimulatorTest : public QObject
{
    Q_OBJECT
private:
    ESDiagnosticsSetup* m_settings = nullptr;

private slots:
    void init() { m_settings = diagnosticsAtDefaults(); }
    void cleanup() { diagnosticsAtDefaults(); }

    // In mode 2 call n returns D·(2 + sin(π·n/60)), a 120-call period; with D = 10, call 30 gives
    // 30, call 90 gives 10 and call 120 gives 20.
    void changingDepthRunsOneSinePeriod()
    {
        m_settings->setSource(0);
        m_settings->setDepth(10.0);
        m_settings->setSimulateDepth(2);
        DepthSimulator simulator;
        simulator.evaluateSimulationState();
        QVERIFY(simulator.isDepthSimulationOn());
        QList<float> depths;
        for (int call = 1; call <= 120; ++call)
            depths << simulator.getSimulatedDepth();
        QCOMPARE(depths[0], float(10.0 * (2.0 + std::sin(M_PI / 60.0))));
        QCOMPARE(depths[29], 30.0f);
        QCOMPARE(depths[89], 10.0f);
        QCOMPARE(depths[119], 20.0f);
    }

    void stateFollowsSettings()
    {
        m_settings->setSource(0);
        m_settings->setSimulateDepth(0);
        DepthSimulator simulator;
        QSignalSpy changes(&simulator, &DepthSimulator::simulationStateChanged);
        m_settings->setDepth(42.0);
        m_settings->setSimulateDepth(1);
        // Setting the depth first and then mode 1 turns the simulation on with one signal carrying
        // true, and the held depth reads back as 42.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.last().at(0).toBool(), true);
        QCOMPARE(simulator.getSimulatedDepth(), 42.0f);
        m_settings->setSimulateDepth(1); // unchanged state: no signal
        QCOMPARE(changes.count(), 1);
        m_settings->setSimulateDepth(3); // From_File
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes.last().at(0).toBool(), false);
        // Leaving the held mode turns the simulation off, and the depth then reads 0.
        QCOMPARE(simulator.getSimulatedDepth(), 0.0f);
    }

    // A source other than 0 keeps the simulation off even in mode 1.
    void otherSourceStaysOff()
    {
        m_settings->setSimulateDepth(1);
        m_settings->setSource(1);
        DepthSimulator simulator;
        simulator.evaluateSimulationState();
        QVERIFY(!simulator.isDepthSimulationOn());
        QCOMPARE(simulator.getSimulatedDepth(), 0.0f);
    }
};

ES_TEST(DepthSimulatorTest)
#include "depthsimulatortest.moc"
