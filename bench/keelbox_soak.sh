#!/usr/bin/env bash
# Soak run of the junction-box program, by hand (not part of the tests): the
# release keelbox with the emulated board, first quietly, then under a flood
# of foreign datagrams on the ship's group, inside a private network
# namespace. The NMEA serial ports are pseudo-terminals that nobody reads,
# the first one taking the mirror of everything received; printing, PDF,
# raw data and communication logging are on (their defaults). Beside the
# foreign datagrams come XDR draft sentences and PAIR requests.
# Reports the CPU used by keelbox in % of one core, its resident memory after
# 1 minute and at the end, and the largest gap between two depth
# publications (DPT) seen on the ship's group. Needs root.
#   bash bench/keelbox_soak.sh [flood minutes, default 10] [datagrams/s, default 20000] [quiet minutes, default 2]
#                              [XDR/s, default 1000] [PAIR/s, default 200]
# SOAK_SLOW_DISK_MS=N makes every flush to the disk (fsync) N ms slower.
# With it, SLOWDISK_REPORT=<file> lists every flush: its time, whether the
# main thread made it, and the file (see bench/slowdisk.c).
#
# Long quiet run (memory over hours; no flood, nothing else on the network):
#   bash bench/keelbox_soak.sh --long [minutes, default 180] [seconds between samples, default 60] [--display]
# keelbox with the emulator's sea echo, as scripts/run.sh starts them; with
# --display, deckview runs offscreen and starts keelbox, as scripts/run.sh
# does. Every sample prints one line: minutes since the start, keelbox's
# resident memory (VmRSS), its peak (VmHWM), its anonymous memory and main
# heap (from smaps), its threads, with --display the same for deckview, and
# the size of the files under ES_ROOT in KiB (total and the largest folders).
#   bash bench/keelbox_soak.sh --curve <log> [minutes, default 10] prints such a log's curve.
# SOAK_BIN=<folder> takes keelbox, deckview, es_transceiver_emulator and
# es_listener from that folder instead of building (so a rebuild cannot
# touch a running soak). Without the display, SOAK_KEELBOX_WRAPPER="heaptrack
# -o <file>" runs keelbox under a heap profiler; SOAK_KEELBOX_STOP=KILL ends
# it without its shutdown, so the profile's "leaked" memory is what keelbox
# held at the end of the run.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = "--long" ] || [ "${1:-}" = "--curve" ]; then
    [ "$1" = "--curve" ] && exec bash bench/keelbox_long_soak.sh "$@"
    exec bash bench/keelbox_long_soak.sh "${@:2}"
fi

minutes="${1:-10}"
rate="${2:-20000}"
quiet="${3:-2}"
xdr_rate="${4:-1000}"
pair_rate="${5:-200}"

if [ "${SOAK_INSIDE:-}" != "1" ]; then
    build=build/release
    launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DES_BUILD_TESTS=ON -DES_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
    cmake --build "$build" --parallel "${SOAK_JOBS:-$(nproc)}" --target keelbox es_transceiver_emulator es_listener es_flood
    cc -shared -fPIC -O2 -o "$build/slowdisk.so" bench/slowdisk.c -ldl
    SOAK_INSIDE=1 SOAK_BUILD="$build" exec unshare -n bash bench/keelbox_soak.sh "$minutes" "$rate" "$quiet" \
        "$xdr_rate" "$pair_rate"
fi

build="$SOAK_BUILD"
source scripts/private-network.sh
export ES_ROOT
ES_ROOT="$(mktemp -d /tmp/keelbox-soak.XXXXXX)"
mkdir -p "$ES_ROOT/dev"
ticks=$(getconf CLK_TCK)

pids=()
cleanup() { for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done; wait 2>/dev/null || true; }
trap cleanup EXIT

# Started once to write its setup files, then again with the first port's
# mirror on (a test-screen setting, kept in the setup files).
start_keelbox() {
    local preload=()
    [ -n "${SOAK_SLOW_DISK_MS:-}" ] && preload=(env LD_PRELOAD="$PWD/$build/slowdisk.so" SLOWDISK_MS="$SOAK_SLOW_DISK_MS")
    "${preload[@]}" env ES_DRY_RUN_COMMANDS=1 QT_QPA_PLATFORM=offscreen "$build/keelbox/keelbox" >>"$ES_ROOT/keelbox.log" 2>&1 &
    keelbox=$!
    pids+=($keelbox)
}

# "$" + text + "*" + checksum.
sentence() { python3 -c 'import sys,functools; t=sys.argv[1]; print("$%s*%02X" % (t, functools.reduce(lambda a,c: a ^ ord(c), t, 0)))' "$1"; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }
# CPU of the process over a number of seconds, in % of one core.
cpu_percent() {
    local pid=$1 seconds=$2 before after
    before=$(cpu_ticks "$pid")
    sleep "$seconds"
    after=$(cpu_ticks "$pid")
    awk -v d=$((after - before)) -v t="$ticks" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * d / t / s }'
}

"$build/tests/es_transceiver_emulator" --link "$ES_ROOT/dev/ttyS2" --depth 35 >/dev/null &
pids+=($!)
python3 scripts/hold_ptys.py "$ES_ROOT/dev/ttyS3" "$ES_ROOT/dev/ttyS1" >"$ES_ROOT/ptys.log" 2>&1 &
ptys=$!
pids+=($ptys)
sleep 0.5
start_keelbox
sleep 15
kill -TERM "$keelbox"
wait "$keelbox" 2>/dev/null || true
mirror_files=$(grep -l 'Nmea1MirrorToOutput=' -r "$ES_ROOT/opt/Setup_Files" || true)
[ -n "$mirror_files" ] || { echo "no setup file holds the mirror setting" >&2; exit 1; }
sed -i 's/Nmea1MirrorToOutput=0/Nmea1MirrorToOutput=1/g' $mirror_files
start_keelbox
"$build/tools/es_listener" --ship-interface eth1peer --sentences DPT --timestamps >"$ES_ROOT/dpt.log" 2>/dev/null &
pids+=($!)

# Start-up and the automatic functions (10 s) settle first.
sleep 20
echo "Quiet: keelbox CPU $(cpu_percent "$keelbox" $((quiet * 60))) % of one core over $quiet min"

# The flood comes from the ship's side of the test network, as other
# units' datagrams do: the unit takes its groups only on its ship device.
"$build/tools/es_flood" --ship-interface eth1peer --group 239.192.0.4:60004 --rate "$rate" \
    --duration $((minutes * 60 + 5)) >"$ES_ROOT/flood.log" 2>&1 &
pids+=($!)
"$build/tools/es_flood" --ship-interface eth1peer --group 239.192.0.4:60004 --rate "$xdr_rate" \
    --duration $((minutes * 60 + 5)) --sfi II0001 --sentence "$(sentence IIXDR,D,1.5,M,DRAFT_FWD)" \
    >"$ES_ROOT/flood-xdr.log" 2>&1 &
pids+=($!)
"$build/tools/es_flood" --ship-interface eth1peer --group 239.192.0.4:60004 --rate "$pair_rate" \
    --duration $((minutes * 60 + 5)) --sfi II0002 --sentence "$(sentence PZRWPAIR,II0002,SD0105,P)" \
    >"$ES_ROOT/flood-pair.log" 2>&1 &
pids+=($!)
: >"$ES_ROOT/dpt.log"
start=$(cpu_ticks "$keelbox")
sleep 60
rss_1=$(rss_kib "$keelbox")
sleep $((minutes * 60 - 60))
rss_end=$(rss_kib "$keelbox")
used=$(( $(cpu_ticks "$keelbox") - start ))
cpu_flood=$(awk -v d="$used" -v t="$ticks" -v s=$((minutes * 60)) 'BEGIN { printf "%.1f", 100 * d / t / s }')

# Largest gap between consecutive DPT lines (hh:mm:ss.zzz at the start of each).
# (The listener keeps writing at its own offset after the truncation: the
# file starts with zero bytes, which are dropped.)
tr -d '\000' <"$ES_ROOT/dpt.log" | grep -aE '^[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3} .*DPT' >"$ES_ROOT/dpt-flood.log" || true
gap=$(awk '{ split($1, t, ":"); s = t[1] * 3600 + t[2] * 60 + t[3];
             if (n++ && s - last > max) max = s - last; last = s }
           END { printf "%.3f", max }' "$ES_ROOT/dpt-flood.log")
count=$(wc -l <"$ES_ROOT/dpt-flood.log")
echo "Flood of $rate datagrams/s for $minutes min: keelbox CPU $cpu_flood % of one core"
echo "Resident memory: $rss_1 KiB after 1 min, $rss_end KiB after $minutes min"
echo "Depth publications: $count, largest gap ${gap} s"
echo "Foreign datagrams: $(tail -1 "$ES_ROOT/flood.log")"
echo "XDR: $(tail -1 "$ES_ROOT/flood-xdr.log")"
echo "PAIR: $(tail -1 "$ES_ROOT/flood-pair.log")"
kill -TERM "$ptys"
wait "$ptys" 2>/dev/null || true
cat "$ES_ROOT/ptys.log"
[ -n "${SOAK_SLOW_DISK_MS:-}" ] && echo "Every flush to the disk ${SOAK_SLOW_DISK_MS} ms slower"
echo "Files kept in $ES_ROOT"
