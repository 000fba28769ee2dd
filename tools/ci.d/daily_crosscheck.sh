#!/usr/bin/env bash
# The Daily Challenge must be the same puzzle on every build, and a run log the same run: builds
# the rules core, glimdrop-daily-preview and glimdrop-replay a second time, with clang at -O0,
# and compares their output for the pinned days and the golden run logs byte for byte with the
# main build's (g++ at -O2) and with the pinned files.
set -euo pipefail
cd "$(dirname "$0")/../.."

main_build=${GLIMDROP_MAIN_BUILD:-build}
main_tool=$main_build/tools/daily_preview/glimdrop-daily-preview
clang_dir=${GLIMDROP_CLANG_BUILD:-build-daily-clang}
clang_tool=$clang_dir/tools/daily_preview/glimdrop-daily-preview
main_replay=$main_build/tools/replay/glimdrop-replay
clang_replay=$clang_dir/tools/replay/glimdrop-replay
golden_logs=(tests/replay/golden/daily_every_power tests/replay/golden/normal_flush_sparks)
words=assets/dictionaries/en_gb_game.txt
days=(19723 19877 20454)

for tool in "$main_tool" "$main_replay"; do
  if [ ! -x "$tool" ]; then
    echo "daily crosscheck: $tool is missing (build the project first)" >&2
    exit 1
  fi
done
if ! command -v clang++ >/dev/null; then
  echo "daily crosscheck: clang++ is missing (tools/install_deps.sh installs it)" >&2
  exit 1
fi

cmake -S . -B "$clang_dir" -G Ninja \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
  -DGLIMDROP_CORE_ONLY=ON -DGLIMDROP_TESTS=OFF -DGLIMDROP_BENCHMARKS=OFF >/dev/null
cmake --build "$clang_dir" --target glimdrop-daily-preview glimdrop-replay -j "$(nproc)" >/dev/null

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
for day in "${days[@]}"; do
  "$main_tool" "$day" --words "$words" >"$scratch/gcc-$day.json" 2>/dev/null
  "$clang_tool" "$day" --words "$words" >"$scratch/clang-$day.json" 2>/dev/null
  if ! cmp -s "$scratch/gcc-$day.json" "$scratch/clang-$day.json"; then
    echo "daily crosscheck: day $day differs between g++ -O2 and clang -O0:" >&2
    diff "$scratch/gcc-$day.json" "$scratch/clang-$day.json" >&2 || true
    status=1
  elif ! cmp -s "$scratch/gcc-$day.json" "tests/session/daily_golden/$day.json"; then
    echo "daily crosscheck: day $day differs from tests/session/daily_golden/$day.json" >&2
    status=1
  else
    echo "daily crosscheck: day $day is the same puzzle on both builds"
  fi
done
# The golden run logs: each replays to its claimed result (exit 0) and to the same line on both.
for log in "${golden_logs[@]}"; do
  name=$(basename "$log")
  gcc_status=0
  clang_status=0
  "$main_replay" "$log.gdrl" --words "$words" >"$scratch/gcc-$name.json" 2>/dev/null || gcc_status=$?
  "$clang_replay" "$log.gdrl" --words "$words" >"$scratch/clang-$name.json" 2>/dev/null || clang_status=$?
  if [ "$gcc_status" -ne 0 ] || [ "$clang_status" -ne 0 ]; then
    echo "daily crosscheck: $log.gdrl does not replay to its claim (g++ exit $gcc_status, clang exit $clang_status)" >&2
    cat "$scratch/gcc-$name.json" "$scratch/clang-$name.json" >&2
    status=1
  elif ! cmp -s "$scratch/gcc-$name.json" "$scratch/clang-$name.json"; then
    echo "daily crosscheck: $log.gdrl replays differently under g++ -O2 and clang -O0:" >&2
    diff "$scratch/gcc-$name.json" "$scratch/clang-$name.json" >&2 || true
    status=1
  elif ! cmp -s "$scratch/gcc-$name.json" "$log.json"; then
    echo "daily crosscheck: $log.gdrl replays differently from $log.json" >&2
    status=1
  else
    echo "daily crosscheck: $name replays to the same run on both builds"
  fi
done
exit $status
