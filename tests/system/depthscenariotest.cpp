#include "depthscenario.h"
#include "testregistry.h"

using namespace DepthScenario;

Q_DECLARE_METATYPE(DepthScenario::Scenario)

namespace {

void addRows(Kind kind)
{
    QTest::addColumn<Scenario>("scenario");
    for (const Scenario& scenario : table()) {
        if (scenario.kind == kind)
            QTest::newRow(qPrintable(scenario.name)) << scenario;
    }
}

// Runs the row and holds it to its limits; the figures and the publications
// are shown when it fails.
void runRow()
{
    QFETCH(Scenario, scenario);
    if (const QString problem = KeelboxRun::prepareNetwork(); !problem.isEmpty())
        QSKIP(qPrintable(problem));
    Run run(scenario);
    const Result result = run.execute();
    const Limits& limits = scenario.limits;
    const QByteArray report = (figures(result) + QStringLiteral("\n") + result.trace.join(QLatin1Char('\n'))).toUtf8();
    QVERIFY2(result.started, report.constData());
    QVERIFY2(result.staleSeconds <= limits.stale, report.constData());
    QVERIFY2(result.newDepthSeconds >= 0.0 && result.newDepthSeconds <= limits.newDepth, report.constData());
    QVERIFY2(result.largestError <= limits.error, report.constData());
    QVERIFY2(result.largestGap <= limits.gap, report.constData());
    // The alert's own delay is none by default; a second more for the
    // publication that carries it.
    if (result.firstShallowSeconds >= 0.0)
        QVERIFY2(result.alfSeconds >= 0.0 && result.alfSeconds <= limits.alarm + 1.0, report.constData());
}

} // namespace

// The floor jumps: the old depth goes within 2 s and the new one comes
// within 10 s; the shallow alarm (10 m under the keel) follows the first
// shallow depth.
class DepthStepTest : public QObject
{
    Q_OBJECT
private slots:
    void followsAStep_data() { addRows(Kind::Step); }
    void followsAStep() { runRow(); }
};

// The floor rises or falls at 0.5 m/s: every depth within 1.5 m of it, never
// 3 s without one.
class DepthSlopeTest : public QObject
{
    Q_OBJECT
private slots:
    void followsASlope_data() { addRows(Kind::Slope); }
    void followsASlope() { runRow(); }
};

// What is not the floor is never published: its multiple echoes, a
// scattering layer above it; and a floor just under the transducer is found.
class DepthEchoTest : public QObject
{
    Q_OBJECT
private slots:
    void publishesTheFloorOnly_data() { addRows(Kind::Echo); }
    void publishesTheFloorOnly() { runRow(); }
};

// The echo is lost, or the floor leaves the range, and comes back: no depth
// while there is none, the floor again within 10 s of its return.
class DepthLossTest : public QObject
{
    Q_OBJECT
private slots:
    void comesBack_data() { addRows(Kind::Loss); }
    void comesBack() { runRow(); }
};

ES_TEST_JUNCTIONBOX(DepthStepTest)
ES_TEST_JUNCTIONBOX(DepthSlopeTest)
ES_TEST_JUNCTIONBOX(DepthEchoTest)
ES_TEST_JUNCTIONBOX(DepthLossTest)
#include "depthscenariotest.moc"
