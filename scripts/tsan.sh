#!/usr/bin/env bash
# Builds with ThreadSanitizer and runs, in both program roles where both
# exist, the tests of everything that more than one thread touches, then the
# whole unit inside a private network namespace: the junction box with the
# emulated transceiver and a display's settings, then the display, which
# starts the junction box. Threads covered: the sentence builders and parsers
# (field tables and validators), the serial background thread of the
# transceiver link (with the port test and the loop test), the raw data
# logging thread, the beep generator of the alert sounds, both programs'
# watchdogs, the disk space checker's worker and the file-writing jobs of the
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
        --target tst_nmea tst_hardware tst_logging tst_settings keelbox deckview es_transceiver_emulator es_flood es_listener \
        es_road_peer
    TSAN_INSIDE=1 TSAN_BUILD="$build" exec unshare -n bash scripts/tsan.sh "$seconds"
fi

build="$TSAN_BUILD"
# Qt and glibc are not built with the sanitizer: their own memory accesses
# are not seen, and those they make through the C library (copies, frees,
# reallocations) are left unchecked as well instead of being half seen; their
# locks and thread starts are still seen. A long history so that the older
# access of a report has its stack, which the suppressions are matched on.
checks="second_deadlock_stack=1 history_size=7 ignore_noninstrumented_modules=1 suppressions=$PWD/scripts/tsan.supp"
export TSAN_OPTIONS="halt_on_error=1 $checks"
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
# The beep generator, the watchdog and calls handed to another thread.
ES_TEST_ROLE=display ES_TEST_CLASS=BeepGeneratorTest,WatchdogTest,ThreadedFileWriterTest,CrossThreadCallTest \
    "$build/tests/tst_settings"

# The whole unit, first the junction box alone: keelbox with the emulated
# transceiver on its serial link, the NMEA ports on pseudo-terminals (the
# first one mirrored to and never read), a light load of foreign datagrams
# on the ship's group, and a display's settings as the display sends them.
# Every report of every program of ours is kept.
ES_ROOT="$(mktemp -d /tmp/keelbox-tsan.XXXXXX)"
export ES_ROOT
mkdir -p "$ES_ROOT/dev"
pids=()
cleanup() { for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done; wait 2>/dev/null || true; }
trap cleanup EXIT
kept() { echo "halt_on_error=0 $checks log_path=$ES_ROOT/tsan-$1"; }

python3 scripts/hold_ptys.py "$ES_ROOT/dev/ttyS3" "$ES_ROOT/dev/ttyS1" &
pids+=($!)
TSAN_OPTIONS="$(kept emulator)" "$build/tests/es_transceiver_emulator" --link "$ES_ROOT/dev/ttyS2" --depth 35 \
    >/dev/null 2>&1 &
pids+=($!)
sleep 1
TSAN_OPTIONS="$(kept keelbox)" ES_DRY_RUN_COMMANDS=1 "$build/keelbox/keelbox" >"$ES_ROOT/keelbox.log" 2>&1 &
keelbox=$!
pids+=($keelbox)
sleep 20
# The display's side: raw records start with the scope screen and a change
# of the raw data setting, the shallow limit above the bottom raises an
# alarm, and the port test runs the loop test and the transceiver link's
# test from the main thread while the link goes on on its own.
mkfifo "$ES_ROOT/display.in"
ES_ROOT="$ES_ROOT/display-peer" TSAN_OPTIONS="$(kept display-peer)" "$build/tests/es_road_peer" display \
    <"$ES_ROOT/display.in" >"$ES_ROOT/display-peer.log" 2>&1 &
pids+=($!)
exec 3>"$ES_ROOT/display.in"
sleep 5
for change in TestScreenSetup.ScopeScreenOpen=1 HistorySetup.RawDataLogging=1 HistorySetup.RawDataLogging=0 \
    TestScreenSetup.Nmea1MirrorToOutput=1 AlertSetup.AlarmShallow=50 OtherSettings.NMEALoopTest=1; do
    echo "!CHANGE $change" >&3
    sleep 1
done
TSAN_OPTIONS="$(kept flood)" "$build/tools/es_flood" --ship-interface eth1peer --group 239.192.0.4:60004 --rate 500 \
    --duration "$seconds" >/dev/null 2>&1 &
pids+=($!)
sleep "$seconds"
echo "!QUIT" >&3
exec 3>&-
kill -TERM "$keelbox"
wait "$keelbox" 2>/dev/null || true
raw_bytes=$(find "$ES_ROOT" -name 'EchoData_ch*' -printf '%s\n' | awk '{ n += $1 } END { print n + 0 }')
echo "Raw data logged by the junction box: $raw_bytes bytes"
echo "Port test results kept: $(grep -rhoE '(NmeaPort[12]Status|TransceiverPortStatus|NMEALoopTest)=[0-9]+' \
    "$ES_ROOT/opt/Setup_Files" | sort -u | tr '\n' ' ')"
part_reports() { cat "$@" 2>/dev/null | grep -c '^WARNING: ThreadSanitizer' || true; }
echo "Junction box alone: $(part_reports "$ES_ROOT"/tsan-[!u]*) ThreadSanitizer report(s)"

# Then the display, which starts the junction box (the alarm set above is
# kept in its setup files): the display's beep thread plays the alarm and
# switches the buzzer beside the main thread, and both watchdogs run.
ln -sfn "$PWD/$build/keelbox/keelbox" "$ES_ROOT/opt/keelbox"
TSAN_OPTIONS="$(kept unit)" ES_DRY_RUN_COMMANDS=1 "$build/deckview/deckview" >"$ES_ROOT/deckview.log" 2>&1 &
deckview=$!
pids+=($deckview)
# The alarm buzzer is pin E24, under its board name in the sysfs tree.
mkdir -p "$ES_ROOT/sys/class/gpio/pioE24"
buzzer="$ES_ROOT/sys/class/gpio/pioE24/value"
switched=0
last=""
for _ in $(seq 1 300); do
    now=$(cat "$buzzer" 2>/dev/null || true)
    [ -n "$now" ] && [ "$now" != "$last" ] && switched=$((switched + 1))
    last="$now"
    sleep 0.2
done
echo "Alarm buzzer switched $switched time(s) by the display"
kill -TERM "$deckview"
wait "$deckview" 2>/dev/null || true

echo "Display starting the junction box: $(part_reports "$ES_ROOT"/tsan-unit*) ThreadSanitizer report(s)"
reports=$(cat "$ES_ROOT"/tsan-* 2>/dev/null | grep -c '^WARNING: ThreadSanitizer' || true)
echo "Whole unit for $seconds s under load: $reports ThreadSanitizer report(s)"
if [ "$reports" != "0" ]; then
    cat "$ES_ROOT"/tsan-*
    exit 1
fi
