// The whole unit on a changing sea floor: for each scenario of the scenario
// tests, the junction-box program with the emulated board in its own private
// network, and the figures of what went out as DPT on the ship's network:
// stale time (the old floor or a depth with none to see, after the change),
// time to the new depth, largest error and largest gap without a depth.
// Needs root (a network namespace). Run with the release build:
//   build/release/bench/bench_depthscenario [name filter]
// ES_KEELBOX_PROGRAM=<path> runs another build of the junction box (a
// version before a change, for a before-and-after table); BENCH_TRACE=1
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
    std::printf("%-32s %8s %8s %10s %9s %8s %8s\n", "scenario", "start s", "stale s", "new dpt s", "error m",
                "gap s", "ALF s");
    for (const Scenario& scenario : table()) {
        if (!filter.isEmpty() && !scenario.name.contains(filter))
            continue;
        QTemporaryDir root;
        if (qEnvironmentVariableIsSet("BENCH_KEEP")) {
            root.setAutoRemove(false);
            std::printf("kept: %s\n", qPrintable(root.path()));
        }
        qputenv("ES_ROOT", root.path().toUtf8());
        Run run(scenario);
        const int startMs = qEnvironmentVariableIntValue("BENCH_START_MS");
        const Result result = run.execute(startMs > 0 ? startMs : 40000);
        std::printf("%-32s %8s %8s %10s %9.1f %8s %8s\n", qPrintable(scenario.name),
                    qPrintable(seconds(result.started ? result.startSeconds : -1.0)),
                    qPrintable(seconds(result.staleSeconds)), qPrintable(seconds(result.newDepthSeconds)),
                    result.largestError, qPrintable(seconds(result.largestGap)), qPrintable(seconds(result.alfSeconds)));
        if (verbose)
            std::printf("%s\n", qPrintable(result.trace.join(QLatin1Char('\n'))));
        std::fflush(stdout);
    }
    return 0;
}
