#!/usr/bin/env bash
# Kills a whole-system test program as CTest ends one past its time (SIGKILL
# to its process group) while the junction box that its display started runs,
# and checks that nothing the test started runs on and that it left no
# temporary root behind. Usage: scripts/killed-test-check.sh [build folder]
# (default build/asan; root, for the private network the test needs).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" != 0 ]; then
    echo "SKIP: the test needs root for its private network"
    [ "${CI:-}" = true ] && exit 1
    exit 77
fi
build=$(cd "${1:-build/asan}" && pwd)
program=$build/tests/tst_deckview
temp=${TMPDIR:-/tmp}
# Every process of this run inherits the mark; no other run has it.
mark=killed-test-check-$$-$RANDOM
log=$(mktemp "$temp/killed-test-check.XXXXXX.log")
# Roots made after this are the run's.
stamp=$(mktemp "$temp/killed-test-check.XXXXXX.stamp")
trap 'rm -f "$stamp"' EXIT

marked() {
    grep -lzx "ES_KILLED_TEST_MARK=$mark" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3 || true
}
# The test program's temporary roots, where the machine's or the sandbox's
# temporary folder keeps them.
roots() {
    find "$temp" "$build/tests/sandbox-tmp" -maxdepth 1 -name 'tst_deckview-*' -newer "$stamp" 2>/dev/null | sort || true
}
program_of() {
    readlink "/proc/$1/exe" 2>/dev/null || true
}

ES_KILLED_TEST_MARK=$mark ES_TEST_ROLE=display ES_TEST_CLASS=WholeSystemStepTest QT_QPA_PLATFORM=offscreen \
    ASAN_OPTIONS=detect_leaks=0:intercept_tls_get_addr=0 CI=true \
    unshare -n bash -c '
        ip link set lo up
        ip link set lo multicast on
        ip route add 224.0.0.0/4 dev lo
        exec setsid "$1"' bash "$program" >"$log" 2>&1 &
test_program=$!

# The junction box the display starts, on its line to the board.
started=
for _ in $(seq 1 200); do
    for pid in $(marked); do
        case $(program_of "$pid") in */keelbox) started=$pid ;; esac
    done
    [ -n "$started" ] && break
    sleep 0.2
done
if [ -z "$started" ]; then
    echo "FAIL: the display started no junction box within 40 s; the test's log: $log"
    kill -KILL -- "-$test_program" 2>/dev/null || true
    exit 1
fi
# Long enough for it to open its line to the board.
sleep 3
echo "Junction box $started runs; killing the test program's process group $test_program"
kill -KILL -- "-$test_program"
wait "$test_program" 2>/dev/null || true
# Whatever the kill ends is gone within a moment; what is left after 10 s
# runs on.
for _ in $(seq 1 20); do
    left=$(marked)
    [ -z "$left" ] && break
    sleep 0.5
done
left_roots=$(roots)
failed=0
if [ -n "$left" ]; then
    echo "FAIL: still running 10 s after the kill:"
    # shellcheck disable=SC2086
    ps -o pid,ppid,pgid,sid,etime,args -p "$(echo $left | tr ' ' ',')"
    failed=1
fi
if [ -n "$left_roots" ]; then
    echo "FAIL: temporary roots left behind:"
    echo "$left_roots"
    failed=1
fi
# What this check left is ended here, whatever it found.
for pid in $left; do
    kill -KILL "$pid" 2>/dev/null || true
done
for _ in $(seq 1 20); do
    [ -z "$(marked)" ] && break
    sleep 0.5
done
for root in $left_roots; do
    rm -rf "$root"
done
if [ "$failed" = 0 ]; then
    echo "PASS: nothing of the killed test runs on, and no root is left"
    rm -f "$log"
else
    echo "The test's log: $log"
fi
exit "$failed"
