#!/usr/bin/env bash
# Builds the game and its tests once more with the address and undefined-behaviour sanitisers
# and runs them: use after free, overflow and undefined behaviour fail CI here even where the
# optimised build happens to survive them.
set -euo pipefail
cd "$(dirname "$0")/../.."

flags="-O1 -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S . -B build-sanitizers -G Ninja -DCMAKE_BUILD_TYPE=None -DGLIMDROP_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-sanitizers -j "$(nproc)" >/dev/null
# Qt's own libraries are not built with the sanitisers: their allocations are not ours to judge.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 QT_QPA_PLATFORM=offscreen \
  ctest --test-dir build-sanitizers -j "$(nproc)" --timeout 900 --output-on-failure >"$log" 2>&1 || {
  cat "$log"
  exit 1
}
tail -n 3 "$log"
