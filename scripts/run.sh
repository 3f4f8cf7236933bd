#!/usr/bin/env bash
# Installs what is missing, makes a release build and runs the system's main
# job inside a private network namespace: the display program, which starts
# the junction-box program, which drives the emulated transceiver board; and
# a listener that prints what the unit publishes on the ship's network (DPT,
# alerts). With a screen (X) the display opens its window; without one it
# runs offscreen and writes a picture of its screen every few seconds to
# build/demo-root/screenshots (latest.png is the newest). Ctrl-C stops
# everything. Needs root (network namespace).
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
    cmake --build "$build" --parallel "$(nproc)" --target deckview keelbox es_transceiver_emulator es_listener
    exec unshare -n bash scripts/run.sh --inside "$build"
fi

build="$2"
source scripts/private-network.sh

export ES_ROOT="${ES_ROOT:-$PWD/build/demo-root}"
mkdir -p "$ES_ROOT/dev" "$ES_ROOT/opt"
# The display starts the junction box from its board tree.
ln -sfn "$PWD/$build/keelbox/keelbox" "$ES_ROOT/opt/keelbox"
log="$ES_ROOT/deckview.log"
shots="$ES_ROOT/screenshots"

pids=()
stop() {
    trap - INT TERM EXIT
    for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    echo "Stopped. The programs' log: $log"
}
trap stop INT TERM EXIT

# The board in a real sea: Rayleigh noise, a 35 m floor 20 dB over it, fading.
"$build/tests/es_transceiver_emulator" --link "$ES_ROOT/dev/ttyS2" --depth 35 --sea --snr 20 --fading 3 >/dev/null &
pids+=($!)
sleep 0.5
# A screen: an X server's socket for $DISPLAY (the namespace keeps the file
# system's sockets reachable).
screen="${DISPLAY:-}"; screen="${screen#*:}"; screen="${screen%%.*}"
if [ -n "${DISPLAY:-}" ] && [ -S "/tmp/.X11-unix/X$screen" ]; then
    platform=(QT_QPA_PLATFORM=xcb)
    where="in its window"
else
    platform=(QT_QPA_PLATFORM=offscreen ES_SCREENSHOT_DIR="$shots" ES_SCREENSHOT_INTERVAL_MS=3000)
    where="offscreen; its screen every 3 s in $shots/latest.png"
fi
env ES_DRY_RUN_COMMANDS=1 "${platform[@]}" "$build/deckview/deckview" >"$log" 2>&1 &
pids+=($!)
echo "deckview runs $where (log: $log); it started keelbox; the emulated bottom is at 35 m. Ctrl-C stops."
"$build/tools/es_listener" --ship-interface eth1peer --sentences DPT,DBT,ALF,ALC,ALR,HBT &
pids+=($!)
wait
