#!/usr/bin/env bash
# Builds with ThreadSanitizer and runs, in both program roles where both
# exist, the tests of everything that more than one thread touches, then the
# whole junction box with the emulated transceiver inside a private network
# namespace. Threads covered: the sentence builders and parsers (field tables
# and validators), the serial background thread of the transceiver link, the
# raw data logging thread, the beep generator of the alert sounds, the
# watchdog, the disk space checker's worker and the file-writing jobs of the
# thread pool. Kept apart from test.sh: it needs a build of its own, which
# takes longer than the test run itself. Needs root (the network namespace).
#   bash scripts/tsan.sh [seconds of the whole-unit run, default 90]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-90}"

if [ "${TSAN_INSIDE:-}" != "1" ]; then
    bash scripts/install-deps.sh
    build=build/tsan
    launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DES_TSAN=ON -DES_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
    cmake --build "$build" --parallel "${TSAN_JOBS:-$(nproc)}" \
        --target tst_nmea tst_hardware tst_logging tst_settings keelbox es_transceiver_emulator es_flood es_listener
    TSAN_INSIDE=1 TSAN_BUILD="$build" exec unshare -n bash scripts/tsan.sh "$seconds"
fi

build="$TSAN_BUILD"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/scripts/tsan.supp"
export QT_QPA_PLATFORM=offscreen
source scripts/private-network.sh

for role in display junctionbox; do
    ES_TEST_ROLE=$role "$build/tests/tst_nmea"
done
# The serial background thread, and the beep thread's buzzer beside the main thread's.
ES_TEST_ROLE=junctionbox ES_TEST_CLASS=SerialReaderTest,EchosounderSerialReaderTest,LoopTestTest,GpioTest \
    "$build/tests/tst_hardware"
# The raw data logging thread, the disk space checker and the file-writing jobs.
ES_TEST_ROLE=junctionbox "$build/tests/tst_logging"
# The beep generator and the watchdog.
ES_TEST_ROLE=display ES_TEST_CLASS=BeepGeneratorTest,WatchdogTest,ThreadedFileWriterTest "$build/tests/tst_settings"

# The whole unit: keelbox with the emulated transceiver on its serial link, the
# NMEA ports on pseudo-terminals (the first one mirrored to and never read), a
# light load of foreign datagrams on the ship's group. Every report is kept.
ES_ROOT="$(mktemp -d /tmp/keelbox-tsan.XXXXXX)"
export ES_ROOT
mkdir -p "$ES_ROOT/dev"
pids=()
cleanup() { for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done; wait 2>/dev/null || true; }
trap cleanup EXIT

python3 scripts/hold_ptys.py "$ES_ROOT/dev/ttyS3" "$ES_ROOT/dev/ttyS1" &
pids+=($!)
"$build/tests/es_transceiver_emulator" --link "$ES_ROOT/dev/ttyS2" --depth 35 >/dev/null 2>&1 &
pids+=($!)
sleep 1
TSAN_OPTIONS="halt_on_error=0 second_deadlock_stack=1 suppressions=$PWD/scripts/tsan.supp log_path=$ES_ROOT/tsan" \
    ES_DRY_RUN_COMMANDS=1 "$build/keelbox/keelbox" >"$ES_ROOT/keelbox.log" 2>&1 &
keelbox=$!
pids+=($keelbox)
sleep 20
"$build/tools/es_listener" --sentences NONE >/dev/null 2>&1 &
pids+=($!)
"$build/tools/es_flood" --interface lo --group 239.192.0.4:60004 --rate 500 --duration "$seconds" >/dev/null 2>&1 &
pids+=($!)
sleep "$seconds"
kill -TERM "$keelbox"
wait "$keelbox" 2>/dev/null || true

reports=$(cat "$ES_ROOT"/tsan.* 2>/dev/null | grep -c '^WARNING: ThreadSanitizer' || true)
echo "Whole unit for $seconds s under load: $reports ThreadSanitizer report(s)"
if [ "$reports" != "0" ]; then
    cat "$ES_ROOT"/tsan.*
    exit 1
fi
