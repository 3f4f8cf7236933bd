#!/usr/bin/env bash
# Installs what is missing, makes a release build and runs the system's main
# job: the display program, which starts the junction-box program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DES_BUILD_TESTS=OFF -DES_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)"

if [ ! -x "$build/deckview/deckview" ]; then
    echo "Nothing to run yet: the display and junction-box programs are not built so far."
    echo "Their shared code and the parts built so far compile; their tests run with scripts/test.sh."
    exit 0
fi

# A demo run keeps the board's folders in a private tree.
export ES_ROOT="${ES_ROOT:-$PWD/build/demo-root}"
mkdir -p "$ES_ROOT"
exec "$build/deckview/deckview" "$@"
