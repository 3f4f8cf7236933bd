#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test program with CTest inside a
# private network namespace, so that no multicast datagram leaves the machine.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build=build/asan
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DES_SANITIZE=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"

# Leaks are looked for: a program that runs for months cannot afford them.
# Only third-party libraries' own leaks are suppressed, each with its reason.
# Ten frames name the library a leak comes from; the fast unwinder keeps the
# allocation-heavy mutation tests within their minute.
# The leak checker of GCC 12 guesses the bounds of a library's thread-local
# block from the 16 bytes before it when the block starts 16 bytes into a
# page; with today's glibc those bytes are the allocator's own header, and the
# check at exit crashes on the range it made up (seen with libjpeg's block,
# loaded for PDF images). Not tracking those blocks loses no leak: blocks the
# dynamic linker allocates are still searched for pointers.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:malloc_context_size=10:intercept_tls_get_addr=0
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen

exec unshare -n bash -c '
    set -e
    ip link set lo up
    ip link set lo multicast on
    ip route add 224.0.0.0/4 dev lo
    cd "$1" && ctest --output-on-failure --parallel "$(nproc)"
' bash "$build"
