#!/usr/bin/env bash
# Builds the sentence tests with ThreadSanitizer and runs them in both program
# roles. The field definition tables and the validators they share are read
# by every thread that builds or parses sentences. Kept apart from test.sh:
# it needs a build of its own, which takes longer than the test run itself.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build=build/tsan
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DES_TSAN=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target tst_nmea

export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/scripts/tsan.supp"
export QT_QPA_PLATFORM=offscreen
for role in display junctionbox; do
    ES_TEST_ROLE=$role "$build/tests/tst_nmea"
done
