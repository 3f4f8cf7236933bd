// The whole unit on a changing sea floor and on a board gone wrong: for each
// scenario of the scenario tests, with each echo model of the emulated board,
// the junction-box program with the board in its own private network, and
// the figures of what went out as DPT on the ship's network: stale time (the
// old floor or a depth with none to see, after the change), time to the new
// depth (after a fault: from its end), largest error and largest gap without
// a depth. The faults last 60 s here (BENCH_FAULT_S=<s> sets another time);
// BENCH_OBSERVE_S=<s> watches that long after the change.
// Needs root (a network namespace). Run with the release build:
//   build/release/bench/bench_depthscenario [name filter]
// BENCH_ECHO=clean or sea runs one echo model only.
// ES_KEELBOX_PROGRAM=<path> runs another build of the junction box (a
// version before a change, for a before-and-after table), and
// ES_EMULATOR_PROGRAM=<path> another build of the emulated board (its earlier
// echo model: a step scenario only, it has no faults); BENCH_TRACE=1
// prints every publication; BENCH_KEEP=1 keeps each run's folder (with the
// junction box's log) and prints where it is; BENCH_START_MS=<ms> waits that
// long for the first depth (40000 by default).

#include "depthscenario.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace DepthScenario;

namespace {

QString seconds(double value)
{
    return value < 0.0 ? QStringLiteral("never") : QString::number(value, 'f', 1);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString problem = KeelboxRun::prepareNetwork();
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }
    const QString filter = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const bool verbose = qEnvironmentVariableIsSet("BENCH_TRACE");
    std::printf("%-36s %-5s %8s %8s %10s %9s %8s %8s\n", "scenario", "echo", "start s", "stale s", "new dpt s",
                "error m", "gap s", "ALF s");
    const QByteArray only = qgetenv("BENCH_ECHO");
    const int faultSeconds = qEnvironmentVariableIntValue("BENCH_FAULT_S");
    const int observeSeconds = qEnvironmentVariableIntValue("BENCH_OBSERVE_S");
    for (Scenario scenario : table() + faultTable(faultSeconds > 0 ? faultSeconds : 60.0)) {
        if (observeSeconds > 0)
            scenario.observe = observeSeconds;
        if (!filter.isEmpty() && !scenario.name.contains(filter))
            continue;
        for (const Echo echo : {Echo::Clean, Echo::Sea}) {
            if ((!only.isEmpty() && only != echoName(echo).toLatin1()) || (scenario.seaOnly && echo != Echo::Sea))
                continue;
            QTemporaryDir root;
            if (qEnvironmentVariableIsSet("BENCH_KEEP")) {
                root.setAutoRemove(false);
                std::printf("kept: %s\n", qPrintable(root.path()));
            }
            qputenv("ES_ROOT", root.path().toUtf8());
            Run run(scenario, echo);
            const int startMs = qEnvironmentVariableIntValue("BENCH_START_MS");
            const Result result = run.execute(startMs > 0 ? startMs : 40000);
            std::printf("%-36s %-5s %8s %8s %10s %9.1f %8s %8s\n", qPrintable(scenario.name),
                        qPrintable(echoName(echo)), qPrintable(seconds(result.started ? result.startSeconds : -1.0)),
                        qPrintable(seconds(result.staleSeconds)), qPrintable(seconds(result.newDepthSeconds)),
                        result.largestError, qPrintable(seconds(result.largestGap)),
                        qPrintable(seconds(result.alfSeconds)));
            if (verbose)
                std::printf("%s\n", qPrintable(result.trace.join(QLatin1Char('\n'))));
            std::fflush(stdout);
        }
    }
    return 0;
}
