#!/usr/bin/env bash
# Installs what is missing, makes a release build and runs the system's main
# job: the junction-box program driving the emulated transceiver board, inside
# a private network namespace, with a listener that prints what the unit
# publishes on the ship's network (DPT, alerts) and a line a second on the
# echogram images. Ctrl-C stops everything. Needs root (network namespace).
#
# Commands that would change the machine (reboot, setting the clock,
# interface commands, killing programs) are only logged by the programs
# ("Not run: ..."), never executed. Board files live under build/demo-root.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != "--inside" ]; then
    bash scripts/install-deps.sh
    build=build/release
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DES_BUILD_TESTS=ON -DES_BUILD_BENCH=OFF >/dev/null
    cmake --build "$build" --parallel "$(nproc)" --target keelbox es_transceiver_emulator es_listener
    exec unshare -n bash scripts/run.sh --inside "$build"
fi

build="$2"
source scripts/private-network.sh

export ES_ROOT="${ES_ROOT:-$PWD/build/demo-root}"
mkdir -p "$ES_ROOT/dev"
log="$ES_ROOT/keelbox.log"

pids=()
stop() {
    trap - INT TERM EXIT
    for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    echo "Stopped. The junction box's log: $log"
}
trap stop INT TERM EXIT

"$build/tests/es_transceiver_emulator" --link "$ES_ROOT/dev/ttyS2" --depth 35 >/dev/null &
pids+=($!)
sleep 0.5
ES_DRY_RUN_COMMANDS=1 QT_QPA_PLATFORM=offscreen "$build/keelbox/keelbox" >"$log" 2>&1 &
pids+=($!)
echo "keelbox runs (log: $log); the emulated bottom is at 35 m. Ctrl-C stops."
"$build/tools/es_listener" --ship-interface eth1peer --sentences DPT,DBT,ALF,ALC,ALR,HBT &
pids+=($!)
wait
