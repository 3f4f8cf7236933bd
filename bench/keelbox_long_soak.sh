#!/usr/bin/env bash
# Long quiet run of the junction-box program, by hand (not part of the
# tests): its memory and files over hours. Started by
#   bash bench/keelbox_soak.sh --long [minutes, default 180] [seconds between samples, default 60] [--display]
#   bash bench/keelbox_soak.sh --curve <log> [minutes, default 10]
# (see there). Needs root (network namespace).
# ES_TEST_PDF_COLUMNS_PER_FILE=N (a test aid of the junction box) makes it
# write a PDF file pair every N columns instead of 3600; the last column of
# every sample counts the pairs written.
set -euo pipefail
cd "$(dirname "$0")/.."

# The curve of a log written by a long run: one line every N minutes
# (default 10), memory in MiB and files in KiB.
if [ "${1:-}" = "--curve" ]; then
    awk -v step="${3:-10}" '$1 ~ /^[0-9.]+$/ && $1 % step == 0 {
        parts = split($0, part, "|"); split(part[1], k, " "); split(part[parts - 2], f, " ")
        printf "%6s min %s  keelbox rss %5.1f hwm %5.1f anon %5.1f heap %5.1f MiB  files %s KiB  pairs %d\n",
            k[1], k[2], k[4] / 1024, k[5] / 1024, k[6] / 1024, k[7] / 1024, f[1], part[parts] }' "$2"
    exit 0
fi

display=0
args=()
for arg in "$@"; do
    if [ "$arg" = "--display" ]; then display=1; else args+=("$arg"); fi
done
minutes="${args[0]:-180}"
interval="${args[1]:-60}"

if [ "${SOAK_INSIDE:-}" != "1" ]; then
    bin="${SOAK_BIN:-}"
    if [ -z "$bin" ]; then
        build=build/release
        launcher=()
        command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
        cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DES_BUILD_TESTS=ON -DES_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
        cmake --build "$build" --parallel "${SOAK_JOBS:-$(nproc)}" --target keelbox deckview es_transceiver_emulator es_listener
        bin="$PWD/$build/soak-bin"
        mkdir -p "$bin"
        cp "$build/keelbox/keelbox" "$build/deckview/deckview" "$build/tests/es_transceiver_emulator" \
            "$build/tools/es_listener" "$bin/"
    fi
    flags=("$minutes" "$interval")
    [ "$display" = 1 ] && flags+=(--display)
    SOAK_INSIDE=1 SOAK_BIN="$(cd "$bin" && pwd)" exec unshare -n bash bench/keelbox_long_soak.sh "${flags[@]}"
fi

bin="$SOAK_BIN"
keelbox=
read -r -a wrapper <<<"${SOAK_KEELBOX_WRAPPER:-}"
source scripts/private-network.sh
export ES_ROOT
ES_ROOT="$(mktemp -d /tmp/keelbox-long-soak.XXXXXX)"
mkdir -p "$ES_ROOT/dev" "$ES_ROOT/opt"
shots="$ES_ROOT.screenshots"

# The display starts the junction box (and starts it again should it end)
# in a session of its own: it is found by its path in this run's board tree.
# Under a wrapper (a heap profiler) keelbox is the wrapper's child.
current_keelbox() {
    if [ "$display" = 1 ]; then
        pgrep -f -x "$ES_ROOT/opt/keelbox" | head -1 || true
    elif [ ${#wrapper[@]} -gt 0 ]; then
        pgrep -P "$keelbox" -x keelbox | head -1 || true
    else
        echo "$keelbox"
    fi
}

pids=()
cleanup() {
    local kb
    kb=$(current_keelbox)
    # keelbox first, so that a wrapper sees it end and writes its report.
    [ -n "$kb" ] && kill "-${SOAK_KEELBOX_STOP:-TERM}" "$kb" 2>/dev/null || true
    [ -n "${keelbox:-}" ] && wait "$keelbox" 2>/dev/null || true
    for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap cleanup EXIT

# Memory of a process in KiB: resident, its peak, anonymous, the main heap.
status_kib() { awk -v key="$2:" '$1 == key {print $2}' "/proc/$1/status"; }
anonymous_kib() { awk '$1 == "Anonymous:" {print $2}' "/proc/$1/smaps_rollup"; }
heap_kib() { awk '/\[heap\]/ {h = 1; next} /^[0-9a-f]+-[0-9a-f]+ / {h = 0} h && $1 == "Rss:" {s += $2} END {print s + 0}' "/proc/$1/smaps"; }
memory() {
    local pid=$1
    if [ -z "$pid" ] || [ ! -d "/proc/$pid" ]; then echo "- - - - -"; return; fi
    echo "$(status_kib "$pid" VmRSS) $(status_kib "$pid" VmHWM) $(anonymous_kib "$pid") $(heap_kib "$pid") $(status_kib "$pid" Threads)"
}
# Sizes of the files in KiB: all under ES_ROOT, then its six biggest
# folders below the board tree and beside it.
files() {
    local total
    total=$(du -sk --apparent-size "$ES_ROOT" | cut -f1)
    echo "$total $(du -k --apparent-size --max-depth=1 "$ES_ROOT/opt" "$ES_ROOT" | grep -v -e "$ES_ROOT\$" -e "$ES_ROOT/opt\$" \
        | sort -rn | head -6 | awk -v root="$ES_ROOT/" '{sub(root, "", $2); sub("^opt/", "", $2); printf "%s=%s ", $2, $1}')"
}

# PDF file pairs written so far: each is announced in the log.
pairs() { cat "$ES_ROOT".*.log 2>/dev/null | grep -c 'Emit signal echogramFileReady' || true; }

# The board in a real sea, as scripts/run.sh starts it.
"$bin/es_transceiver_emulator" --link "$ES_ROOT/dev/ttyS2" --depth 35 --sea --snr 20 --fading 3 >/dev/null &
pids+=($!)
sleep 0.5
if [ "$display" = 1 ]; then
    ln -sfn "$bin/keelbox" "$ES_ROOT/opt/keelbox"
    env ES_DRY_RUN_COMMANDS=1 QT_QPA_PLATFORM=offscreen ES_SCREENSHOT_DIR="$shots" ES_SCREENSHOT_INTERVAL_MS=3000 \
        "$bin/deckview" >"$ES_ROOT.deckview.log" 2>&1 &
    deckview=$!
    pids+=($deckview)
else
    env ES_DRY_RUN_COMMANDS=1 QT_QPA_PLATFORM=offscreen "${wrapper[@]}" "$bin/keelbox" >"$ES_ROOT.keelbox.log" 2>&1 &
    keelbox=$!
fi
"$bin/es_listener" --ship-interface eth1peer --sentences DPT >"$ES_ROOT.dpt.log" 2>/dev/null &
listener=$!
pids+=($listener)


echo "ES_ROOT $ES_ROOT; $minutes min, a sample every $interval s; display $([ "$display" = 1 ] && echo attached || echo none)"
header="min keelbox:pid,rss,hwm,anon,heap,threads"
[ "$display" = 1 ] && header="$header deckview:rss,hwm,anon,heap,threads"
echo "$header files_kib biggest_folders_kib dpt_lines pdf_pairs"
start=$(date +%s)
end=$((start + minutes * 60))
while :; do
    now=$(date +%s)
    kb=$(current_keelbox)
    line="$(awk -v s=$((now - start)) 'BEGIN { printf "%.1f", s / 60 }') $(date -u +%H:%M:%S) ${kb:--} $(memory "$kb")"
    [ "$display" = 1 ] && line="$line | $(memory "$deckview")"
    echo "$line | $(files) | $(wc -l <"$ES_ROOT.dpt.log") | $(pairs)"
    [ "$now" -ge "$end" ] && break
    sleep $(( interval - ($(date +%s) - start) % interval ))
done
echo "Files kept in $ES_ROOT"
