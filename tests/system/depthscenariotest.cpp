#include "depthscenario.h"
#include "testregistry.h"

using namespace DepthScenario;

namespace {

// Runs the scenario with that echo on the board and holds it to its limits;
// the figures and the publications are shown when it fails.
void runScenario(const Scenario& scenario, Echo echo)
{
    QVERIFY(!scenario.name.isEmpty());
    if (scenario.seaOnly && echo != Echo::Sea)
        QSKIP("what the scenario shows only the sea's echo has");
    ES_REQUIRE_PRIVATE_NETWORK(KeelboxRun::prepareNetwork());
    Run run(scenario, echo);
    const Result result = run.execute();
    const Limits& limits = scenario.limits;
    const QString line = echoName(echo) + QStringLiteral(" echo: ") + figures(result);
    qInfo().noquote() << line;
    const QByteArray report = (line + QLatin1Char('\n') + result.trace.join(QLatin1Char('\n'))).toUtf8();
    QVERIFY2(result.started, report.constData());
    QVERIFY2(result.staleSeconds <= limits.stale, report.constData());
    QVERIFY2(result.newDepthSeconds >= 0.0 && result.newDepthSeconds <= limits.newDepth, report.constData());
    // Nothing the bad records taught the unit outlasts them: the floor is
    // back as soon as a start finds it (measured in the same run).
    if (limits.withinStart)
        QVERIFY2(result.newDepthSeconds <= result.startSeconds, report.constData());
    QVERIFY2(result.largestError <= limits.error, report.constData());
    QVERIFY2(result.largestGap <= limits.gap, report.constData());
    // The shallow alarm's own delay: its condition changes after four
    // evaluations in a row, one a second.
    if (result.firstShallowSeconds >= 0.0)
        QVERIFY2(result.alfSeconds >= 0.0 && result.alfSeconds <= limits.alarm + 4.0, report.constData());
}

// A fault lasts this long in a test entry: the unit's start (15-25 s with
// the sanitizers), the fault and the return of the floor (up to 20 s) must
// stay within the entry's minute. The benchmark holds each fault 60 s.
const double kFaultSeconds = 15.0;

// Over the clean echo: what the unit takes from bad records stands out of
// its few counts of noise (a junction box that took random samples published
// 12.3 m over the 35 m floor within 15 s; over the sea's noise it did so only
// later).
void runFault(const char* fault)
{
    runScenario(named(QStringLiteral("%1 for %2 s").arg(QLatin1String(fault)).arg(kFaultSeconds),
                      faultTable(kFaultSeconds)),
                Echo::Clean);
}

} // namespace

// Whole-unit scenarios: the junction box with the emulated board, once with
// its clean echo and once in a real sea (Rayleigh noise, a 35 m bottom 20 dB
// over it and a shallower one stronger, fading). One scenario a class and
// one echo a test function, so that each runs as a test entry of its own.

// The floor jumps from 35 m to 8 m: the old depth goes within 2 s, the new one
// comes as soon as a new track may (13 s, the table says why), and the shallow
// alarm (10 m under the keel) follows.
class DepthStepDownTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanEcho() { runScenario(named(QStringLiteral("step 35 m to 8 m")), Echo::Clean); }
    void seaEcho() { runScenario(named(QStringLiteral("step 35 m to 8 m")), Echo::Sea); }
};

// The floor drops from 8 m to 30 m, beyond the 20 m range it was followed on:
// the new floor comes once the lost bottom has sent the range search to 50 m
// (28 s, the table says why).
class DepthStepUpTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanEcho() { runScenario(named(QStringLiteral("step 8 m to 30 m")), Echo::Clean); }
    void seaEcho() { runScenario(named(QStringLiteral("step 8 m to 30 m")), Echo::Sea); }
};

// The floor rises at 0.5 m/s: every depth within 1.5 m of it, never 3 s
// without one.
class DepthRisingTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanEcho() { runScenario(named(QStringLiteral("rising 0.5 m/s from 30 m")), Echo::Clean); }
    void seaEcho() { runScenario(named(QStringLiteral("rising 0.5 m/s from 30 m")), Echo::Sea); }
};

// The floor falls at 0.5 m/s from 12 m, across the step to a deeper range:
// every depth within its age's travel of the floor, never 3 s without one.
class DepthFallingTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanEcho() { runScenario(named(QStringLiteral("falling 0.5 m/s from 12 m")), Echo::Clean); }
    void seaEcho() { runScenario(named(QStringLiteral("falling 0.5 m/s from 12 m")), Echo::Sea); }
};

// Multiple echoes at twice and three times the depth, 12 and 24 dB under the
// bottom's: only the bottom is published.
class DepthMultipleTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanEcho() { runScenario(named(QStringLiteral("multiples 12 dB under")), Echo::Clean); }
    void seaEcho() { runScenario(named(QStringLiteral("multiples 12 dB under")), Echo::Sea); }
};

// A scattering layer (fish) above the bottom: only the bottom is published.
class DepthLayerTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanEcho() { runScenario(named(QStringLiteral("layer at 15 m")), Echo::Clean); }
    void seaEcho() { runScenario(named(QStringLiteral("layer at 15 m")), Echo::Sea); }
};

// A floor 1.7 m under the transducer, just below the blanking, is found.
class DepthShallowTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanEcho() { runScenario(named(QStringLiteral("floor at 1.7 m")), Echo::Clean); }
    void seaEcho() { runScenario(named(QStringLiteral("floor at 1.7 m")), Echo::Sea); }
};

// A floor 3 m under the transducer is found.
class DepthThreeMetresTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanEcho() { runScenario(named(QStringLiteral("floor at 3 m")), Echo::Clean); }
    void seaEcho() { runScenario(named(QStringLiteral("floor at 3 m")), Echo::Sea); }
};

// The echo is lost and comes back: no depth while it is gone, the floor
// again within 10 s of its return.
class DepthLostEchoTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanEcho() { runScenario(named(QStringLiteral("echo lost for 6 s")), Echo::Clean); }
    void seaEcho() { runScenario(named(QStringLiteral("echo lost for 6 s")), Echo::Sea); }
};

// The floor goes beyond every range and comes back: no depth while it is out
// of reach, the floor again within 10 s of its return.
class DepthBeyondRangeTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanEcho() { runScenario(named(QStringLiteral("floor beyond the range for 6 s")), Echo::Clean); }
    void seaEcho() { runScenario(named(QStringLiteral("floor beyond the range for 6 s")), Echo::Sea); }
};

// The floor jumps from 35 m to 8 m under a board whose converter saturates
// at its full scale (65535): the records that pass the top at the gain held
// for 35 m are taken, held at the top, and the new depth comes as on the
// board the unit was made with.
class DepthStepDownFullScaleTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanEcho() { runScenario(named(QStringLiteral("step 35 m to 8 m, full-scale board")), Echo::Clean); }
    void seaEcho() { runScenario(named(QStringLiteral("step 35 m to 8 m, full-scale board")), Echo::Sea); }
};

// The floor jumps from 35 m to 2 m, whose echo passes the converter's full
// scale at every gain: the old depth goes within 2 s, the new one comes
// within 13 s with no other between, and the shallow alarm follows.
class DepthStepToTwoMetresTest : public QObject
{
    Q_OBJECT
private slots:
    void seaEcho() { runScenario(named(QStringLiteral("step 35 m to 2 m, full-scale board")), Echo::Sea); }
};

// Random samples over the whole 16-bit range from a full-scale board: no
// depth but the floor's while they come, the floor back within 20 s and no
// later than the unit's own start took.
class BoardFullScaleFaultTest : public QObject
{
    Q_OBJECT
private slots:
    void randomSamples() { runFault("random full-scale samples"); }
};

// The board goes wrong over a 35 m floor, one fault a test entry: no depth
// but the floor's while it is wrong, the floor within 20 s of its return and
// no later than the unit's own start took.
class BoardFaultTest : public QObject
{
    Q_OBJECT
private slots:
    void corruptSamples() { runFault("corrupt samples"); }
    void randomSamples() { runFault("random samples"); }
    void garbageAroundTheAnswers() { runFault("garbage around the answers"); }
    void recordsCutShort() { runFault("records cut short"); }
    void wrongResolutionField() { runFault("a wrong resolution field"); }
    void recordsTooLong() { runFault("records too long"); }
    void failAnswers() { runFault("FAIL answers"); }
    void silence() { runFault("silence"); }
    void mixedFaults() { runFault("mixed faults"); }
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
ES_TEST_JUNCTIONBOX(BoardFaultTest)
ES_TEST_JUNCTIONBOX(DepthStepDownFullScaleTest)
ES_TEST_JUNCTIONBOX(DepthStepToTwoMetresTest)
ES_TEST_JUNCTIONBOX(BoardFullScaleFaultTest)
#include "depthscenariotest.moc"
