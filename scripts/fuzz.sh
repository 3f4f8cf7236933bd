#!/bin/bash
# Builds the libFuzzer targets (clang, separate tree) and runs each for the
# given time at low priority, at most two at a time. Prints executions and
# findings per target; crash inputs stay in <tree>/fuzz-out/<target>/.
# Usage: scripts/fuzz.sh [seconds per target, default 600] [build tree, default build/fuzz]
set -euo pipefail
seconds=${1:-600}
here=$(cd "$(dirname "$0")/.." && pwd)
tree=${2:-$here/build/fuzz}
jobs=${ES_FUZZ_JOBS:-2}

cmake -S "$here" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DES_FUZZ=ON -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
targets=(sentence tagblock datagramgroups binaryimage settingstext setupfile setupset alertcommands)
cmake --build "$tree" -j3 --target fuzz_seeds $(printf 'fuzz_%s ' "${targets[@]}")

out=$tree/fuzz-out
rm -rf "$out/seeds"
mkdir -p "$out"
QT_QPA_PLATFORM=offscreen "$tree/fuzz/fuzz_seeds" "$out/seeds"

# name role: the sentence and settings targets run in both program roles.
runs=("sentence display" "sentence junctionbox" "tagblock display" "datagramgroups display"
      "binaryimage display" "settingstext display" "settingstext junctionbox" "setupfile display" "setupset junctionbox"
      "alertcommands junctionbox")

run_one() {
    local name=$1 role=$2
    local dir=$out/$name-$role
    mkdir -p "$dir/corpus"
    # A minute per input: the targets set up a whole program role, and at
    # the lowest priority on a busy machine 20 s ended runs on inputs that
    # take 1-4 s alone. A real hang still ends the run.
    (cd "$dir" && ES_FUZZ_ROLE=$role QT_QPA_PLATFORM=offscreen \
        ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
        nice -n 19 "$tree/fuzz/fuzz_$name" corpus "$out/seeds/$name" -dict="$here/fuzz/es.dict" \
        -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$dir/" >"$dir/log.txt" 2>&1) || true
    local execs findings
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/log.txt" | grep -o '[0-9]*$' || echo "?")
    findings=$(ls "$dir" | grep -c -E '^(crash|leak|timeout|oom)-' || true)
    echo "fuzz_$name ($role): $execs executions, $findings findings"
}

active=0
for entry in "${runs[@]}"; do
    run_one $entry &
    active=$((active + 1))
    if [ "$active" -ge "$jobs" ]; then
        wait -n
        active=$((active - 1))
    fi
done
wait
