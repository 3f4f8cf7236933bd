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

marked() {
    grep -lzx "ES_KILLED_TEST_MARK=$mark" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3 || true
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
# Its root, the test's: only that one is this run's (other runs on the
# machine may have roots beside it).
root=$({ tr '\0' '\n' <"/proc/$started/environ"; } 2>/dev/null | sed -n 's/^ES_ROOT=//p')
if [ -z "$root" ]; then
    echo "FAIL: no root in the junction box's environment; the test's log: $log"
    kill -KILL -- "-$test_program" 2>/dev/null || true
    exit 1
fi
# Long enough for it to open its line to the board.
sleep 3
echo "Junction box $started runs (root $root); killing the test program's process group $test_program"
kill -KILL -- "-$test_program"
wait "$test_program" 2>/dev/null || true
# Whatever the kill ends is gone within a moment; what is left after 10 s
# runs on.
for _ in $(seq 1 20); do
    left=$(marked)
    [ -z "$left" ] && break
    sleep 0.5
done
left_root=
[ -n "$root" ] && [ -e "$root" ] && left_root=$root
failed=0
if [ -n "$left" ]; then
    echo "FAIL: still running 10 s after the kill:"
    # shellcheck disable=SC2086
    ps -o pid,ppid,pgid,sid,etime,args -p "$(echo $left | tr ' ' ',')"
    failed=1
fi
if [ -n "$left_root" ]; then
    echo "FAIL: the test's root is left behind: $left_root"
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
if [ -n "$left_root" ]; then
    rm -rf "$left_root"
fi
if [ "$failed" = 0 ]; then
    echo "PASS: nothing of the killed test runs on, and no root is left"
    rm -f "$log"
else
    echo "The test's log: $log"
fi
exit "$failed"
