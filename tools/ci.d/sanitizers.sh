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
# Leaks fail the pass too; lsan_suppressions.txt forgives what the libraries beneath Qt keep
# until exit, and nothing of the game's own.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/tools/ci.d/lsan_suppressions.txt:print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1 QT_QPA_PLATFORM=offscreen \
  ctest --test-dir build-sanitizers -j "$(nproc)" --timeout 900 --output-on-failure >"$log" 2>&1 || {
  cat "$log"
  exit 1
}
tail -n 3 "$log"
