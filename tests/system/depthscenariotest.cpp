#include "depthscenario.h"
#include "testregistry.h"

using namespace DepthScenario;

Q_DECLARE_METATYPE(DepthScenario::Scenario)

namespace {

void addRow(const char* name)
{
    QTest::addColumn<Scenario>("scenario");
    QTest::newRow(name) << named(QString::fromLatin1(name));
}

// Runs the row and holds it to its limits; the figures and the publications
// are shown when it fails.
void runRow()
{
    QFETCH(Scenario, scenario);
    QVERIFY(!scenario.name.isEmpty());
    ES_REQUIRE_PRIVATE_NETWORK(KeelboxRun::prepareNetwork());
    Run run(scenario);
    const Result result = run.execute();
    const Limits& limits = scenario.limits;
    const QByteArray report = (figures(result) + QStringLiteral("\n") + result.trace.join(QLatin1Char('\n'))).toUtf8();
    QVERIFY2(result.started, report.constData());
    QVERIFY2(result.staleSeconds <= limits.stale, report.constData());
    QVERIFY2(result.newDepthSeconds >= 0.0 && result.newDepthSeconds <= limits.newDepth, report.constData());
    QVERIFY2(result.largestError <= limits.error, report.constData());
    QVERIFY2(result.largestGap <= limits.gap, report.constData());
    // The shallow alarm's own delay: its condition changes after four
    // evaluations in a row, one a second.
    if (result.firstShallowSeconds >= 0.0)
        QVERIFY2(result.alfSeconds >= 0.0 && result.alfSeconds <= limits.alarm + 4.0, report.constData());
}

} // namespace

// Whole-unit scenarios: the junction box with the emulated board in a real
// sea (Rayleigh noise, a 35 m bottom 20 dB over it and a shallower one
// stronger, fading), one scenario a class so that each is a test entry of
// its own.

// The floor jumps from 35 m to 8 m: the old depth goes within 2 s, the new one
// comes as soon as a new track may (13 s, the table says why), and the shallow
// alarm (10 m under the keel) follows.
class DepthStepDownTest : public QObject
{
    Q_OBJECT
private slots:
    void scenario_data() { addRow("step 35 m to 8 m"); }
    void scenario() { runRow(); }
};

// The floor drops from 8 m to 30 m, beyond the 20 m range it was followed on.
class DepthStepUpTest : public QObject
{
    Q_OBJECT
private slots:
    void scenario_data() { addRow("step 8 m to 30 m"); }
    void scenario() { runRow(); }
};

// The floor rises at 0.5 m/s: every depth within 1.5 m of it, never 3 s
// without one.
class DepthRisingTest : public QObject
{
    Q_OBJECT
private slots:
    void scenario_data() { addRow("rising 0.5 m/s from 30 m"); }
    void scenario() { runRow(); }
};

// The floor falls at 0.5 m/s from 12 m, across the step to a deeper range:
// every depth within its age's travel of the floor, never 3 s without one.
class DepthFallingTest : public QObject
{
    Q_OBJECT
private slots:
    void scenario_data() { addRow("falling 0.5 m/s from 12 m"); }
    void scenario() { runRow(); }
};

// Multiple echoes at twice and three times the depth, 12 and 24 dB under the
// bottom's: only the bottom is published.
class DepthMultipleTest : public QObject
{
    Q_OBJECT
private slots:
    void scenario_data() { addRow("multiples 12 dB under"); }
    void scenario() { runRow(); }
};

// A scattering layer (fish) above the bottom: only the bottom is published.
class DepthLayerTest : public QObject
{
    Q_OBJECT
private slots:
    void scenario_data() { addRow("layer at 15 m"); }
    void scenario() { runRow(); }
};

// A floor 1.7 m under the transducer, just below the blanking, is found.
class DepthShallowTest : public QObject
{
    Q_OBJECT
private slots:
    void scenario_data() { addRow("floor at 1.7 m"); }
    void scenario() { runRow(); }
};

// A floor 3 m under the transducer is found.
class DepthThreeMetresTest : public QObject
{
    Q_OBJECT
private slots:
    void scenario_data() { addRow("floor at 3 m"); }
    void scenario() { runRow(); }
};

// The echo is lost and comes back: no depth while it is gone, the floor
// again within 10 s of its return.
class DepthLostEchoTest : public QObject
{
    Q_OBJECT
private slots:
    void scenario_data() { addRow("echo lost for 6 s"); }
    void scenario() { runRow(); }
};

// The floor goes beyond every range and comes back: no depth while it is out
// of reach, the floor again within 10 s of its return.
class DepthBeyondRangeTest : public QObject
{
    Q_OBJECT
private slots:
    void scenario_data() { addRow("floor beyond the range for 6 s"); }
    void scenario() { runRow(); }
};

ES_TEST_JUNCTIONBOX(DepthStepDownTest)
ES_TEST_JUNCTIONBOX(DepthStepUpTest)
ES_TEST_JUNCTIONBOX(DepthRisingTest)
ES_TEST_JUNCTIONBOX(DepthFallingTest)
ES_TEST_JUNCTIONBOX(DepthMultipleTest)
ES_TEST_JUNCTIONBOX(DepthLayerTest)
ES_TEST_JUNCTIONBOX(DepthShallowTest)
ES_TEST_JUNCTIONBOX(DepthThreeMetresTest)
ES_TEST_JUNCTIONBOX(DepthLostEchoTest)
ES_TEST_JUNCTIONBOX(DepthBeyondRangeTest)
#include "depthscenariotest.moc"
