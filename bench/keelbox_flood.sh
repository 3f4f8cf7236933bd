#!/usr/bin/env bash
# Floods from the ship's network against the release keelbox with the
# emulated board, by hand (not part of the tests), inside a private network
# namespace: each flood for a while against a freshly started unit, from the
# ship's side of the test network as other units send.
#   own-SFI PAIR     PAIR in the name of the unit's internal SFI (KV9998)
#   SLP              standby commands from 200 unknown SFIs
#   PAIR 200 SFIs    pairing requests from 200 SFIs that never acknowledge
#   GGA/RMC          positions with a time of day from one unknown SFI
# A quiet run comes first: the same times with no flood, for what the unit
# logs and writes of itself. Per flood it reports whether a setting changed
# (the setup files), whether the clock moved (the log), what the log grew by
# in all and in lines the quiet run does not write, what keelbox wrote (all
# its write calls less the log: files, serial ports and wake-ups, so an
# upper bound of what went to the disk) and that less the quiet run's, and
# how long after the flood's end the unit still sent sentences on the ship's
# group it had not been sending before the flood (answers, settings texts).
# Needs root.
#   bash bench/keelbox_flood.sh [seconds per flood, default 30] [datagrams/s, default 1000]
#                               [seconds watched after each flood, default 60]
# FLOOD_BUILD=<dir> takes the programs from a build already made (the
# default builds build/release); FLOOD_KEELBOX=<program> floods another
# keelbox (one built before a change) with this build's tools.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-30}"
rate="${2:-1000}"
after="${3:-60}"

if [ "${FLOOD_INSIDE:-}" != "1" ]; then
    build="${FLOOD_BUILD:-build/release}"
    if [ -z "${FLOOD_BUILD:-}" ]; then
        launcher=()
        command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
        cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DES_BUILD_TESTS=ON -DES_BUILD_BENCH=OFF \
            "${launcher[@]}" >/dev/null
        cmake --build "$build" --parallel "${FLOOD_JOBS:-$(nproc)}" \
            --target keelbox es_transceiver_emulator es_listener es_flood
    fi
    FLOOD_INSIDE=1 FLOOD_BUILD="$build" exec unshare -n bash bench/keelbox_flood.sh "$seconds" "$rate" "$after"
fi

build="$FLOOD_BUILD"
source scripts/private-network.sh
work="$(mktemp -d /tmp/keelbox-flood.XXXXXX)"

pids=()
cleanup() { for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done; wait 2>/dev/null || true; }
trap cleanup EXIT

keelbox_program="${FLOOD_KEELBOX:-$build/keelbox/keelbox}"
written() { awk '/^wchar:/ {print $2}' "/proc/$1/io"; }
size_of() { stat -c %s "$1"; }
# Every line of the setup files, in order.
setup_lines() { find "$ES_ROOT/opt/Setup_Files" -type f -print0 | sort -z | xargs -0 cat | sort; }

# The log's lines from a byte on, time stamps left out and numbers made N:
# one line per place in the code.
log_places() { tail -c "+$(($2 + 1))" "$1" | cut -d' ' -f2- | sed 's/[0-9]\+/N/g'; }
quiet_places=/dev/null
quiet_usual=/dev/null
quiet_written=0

# One flood against a unit of its own: name, then es_flood's options (none:
# the quiet run).
flood() {
    local name="$1"
    shift
    export ES_ROOT="$work/$(echo "$name" | tr -c 'A-Za-z0-9\n' '_')"
    mkdir -p "$ES_ROOT/dev"
    "$build/tests/es_transceiver_emulator" --link "$ES_ROOT/dev/ttyS2" --depth 35 >/dev/null &
    local emulator=$!
    python3 scripts/hold_ptys.py "$ES_ROOT/dev/ttyS3" "$ES_ROOT/dev/ttyS1" >"$ES_ROOT/ptys.log" 2>&1 &
    local ptys=$!
    pids+=($emulator $ptys)
    sleep 0.5
    env ES_DRY_RUN_COMMANDS=1 QT_QPA_PLATFORM=offscreen "$keelbox_program" >"$ES_ROOT/keelbox.log" 2>&1 &
    local keelbox=$!
    pids+=($keelbox)
    "$build/tools/es_listener" --ship-interface eth1peer --timestamps >"$ES_ROOT/ship.log" 2>/dev/null &
    local listener=$!
    pids+=($listener)
    # Start-up and the automatic functions (10 s) settle first.
    sleep 20

    setup_lines >"$ES_ROOT/setups.before"
    local log_before written_before
    log_before=$(size_of "$ES_ROOT/keelbox.log")
    written_before=$(written "$keelbox")
    local lines_before
    lines_before=$(wc -l <"$ES_ROOT/ship.log")
    if [ $# -eq 0 ]; then
        sleep "$seconds"
        echo "no flood" >"$ES_ROOT/flood.log"
    else
        "$build/tools/es_flood" --ship-interface eth1peer --group 239.192.0.4:60004 --rate "$rate" \
            --duration "$seconds" "$@" >"$ES_ROOT/flood.log" 2>&1
    fi
    local ended
    ended=$(date +%H:%M:%S.%N | cut -c1-12)
    local log_flood written_flood
    log_flood=$(( $(size_of "$ES_ROOT/keelbox.log") - log_before ))
    written_flood=$(( $(written "$keelbox") - written_before - log_flood ))
    sleep "$after"
    setup_lines >"$ES_ROOT/setups.after"
    local log_all written_all
    log_all=$(( $(size_of "$ES_ROOT/keelbox.log") - log_before ))
    written_all=$(( $(written "$keelbox") - written_before - log_all ))
    kill -TERM "$keelbox" "$listener" "$emulator" "$ptys" 2>/dev/null || true
    wait "$keelbox" "$listener" "$emulator" "$ptys" 2>/dev/null || true

    local changed moved last unit new_log
    changed=$(diff "$ES_ROOT/setups.before" "$ES_ROOT/setups.after" | grep -c '^>' || true)
    moved=$(tail -c "+$((log_before + 1))" "$ES_ROOT/keelbox.log" | grep -c 'time changed' || true)
    log_places "$ES_ROOT/keelbox.log" "$log_before" >"$ES_ROOT/places"
    # Bytes of the lines the quiet run does not write.
    new_log=$(awk 'NR == FNR { quiet[$0] = 1; next } !($0 in quiet) { bytes += length($0) + 1 } END { print bytes + 0 }' \
        "$quiet_places" "$ES_ROOT/places")
    # The unit is the source heard most before the flood; what it sent then,
    # and all the quiet run had it send (alerts and heartbeats now and then),
    # is its usual output.
    unit=$(head -n "$lines_before" "$ES_ROOT/ship.log" | { grep -aoE ' s:[A-Z0-9]{6} ' || true; } | sort | uniq -c \
        | sort -rn | awk 'NR == 1 { print $2 }')
    head -n "$lines_before" "$ES_ROOT/ship.log" | { grep -aF " $unit " || true; } \
        | { grep -aoE '\$[A-Z]{5,}' || true; } | cat - "$quiet_usual" | sort -u >"$ES_ROOT/usual"
    # The unit's last unusual sentence after the flood's end, in seconds.
    last=$(tail -n "+$((lines_before + 1))" "$ES_ROOT/ship.log" | { grep -aF " $unit " || true; } \
        | awk -v end="$ended" -v usual="$ES_ROOT/usual" '
            function secs(t, p) { split(t, p, ":"); return p[1] * 3600 + p[2] * 60 + p[3] }
            BEGIN { while ((getline type < usual) > 0) known[type] = 1 }
            { type = ""; if (match($0, /\$[A-Z][A-Z][A-Z][A-Z][A-Z]+/)) type = substr($0, RSTART, RLENGTH) }
            type != "" && !(type in known) { d = secs($1) - secs(end); if (d > last) last = d }
            END { printf "%.1f", last + 0 }')
    if [ $# -eq 0 ]; then
        cp "$ES_ROOT/places" "$work/quiet.places"
        quiet_places="$work/quiet.places"
        { grep -aF " $unit " "$ES_ROOT/ship.log" || true; } | { grep -aoE '\$[A-Z]{5,}' || true; } | sort -u \
            >"$work/quiet.usual"
        quiet_usual="$work/quiet.usual"
        quiet_written=$written_all
    fi
    echo "$name: $(tail -1 "$ES_ROOT/flood.log" | sed 's/^es_flood: //')"
    echo "    setup lines changed: $changed; clock moved: $moved time(s)"
    echo "    log: +$log_flood bytes during the flood, +$log_all bytes up to ${after} s after;" \
        "$new_log bytes of them in lines the quiet run does not write"
    echo "    written (less the log): $written_flood bytes during the flood, $written_all bytes up to ${after} s after" \
        "($((written_all - quiet_written)) over the quiet run)"
    if [ $# -gt 0 ]; then
        echo "    last sentence of the unit's but its usual output on the ship's group: ${last} s after the flood's end"
    fi
    if [ "$changed" != "0" ]; then
        diff "$ES_ROOT/setups.before" "$ES_ROOT/setups.after" | grep '^[<>]' | head -6 | sed 's/^/        /'
    fi
}

flood "quiet"
flood "own-SFI PAIR" --sfi KV9998 --sentence '$PZRWPAIR,KV9998,SD0105,P'
flood "SLP" --sfi XY0001 --sfis 200 --sentence '$PZRWSLP,SD0105,1'
flood "PAIR 200 SFIs" --sfi AB0001 --sfis 200 --sentence '$PZRWPAIR,%SFI%,SD0105,P'
flood "GGA/RMC" --sfi GP7777 --sentence '$GPGGA,030405,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,' \
    --sentence '$GPRMC,030405,A,4807.038,N,01131.000,E,0.1,77.5,091202,,,A'
echo "Files kept in $work"
